/*
 * Parses tagged text into characters that carry their own style, and holds the UTF conversions and
 * character tests that go with text. The parser decodes to UTF-32, then applies tags to stacks of
 * open colours, sizes and bold, whose innermost values are copied into each character added. Text
 * that only looks like a tag is kept as it stands. Decoding UTF-8 replaces invalid bytes instead
 * of failing.
 */
#include "engine/ui/text/rich_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include <utf8.h>

#include "engine/data/assets.h"
#include "engine/ui/paint/vector_icon.h"

namespace Drevolt {
namespace {

constexpr float kLargestSize = 400;

std::optional<float> ParseSize(std::string_view text) {
    float size = 0;
    // The whole text must be the number, so "12px" is refused. Empty or overflowing input leaves
    // `size` at 0 and fails the range check.
    const bool isNumber = std::from_chars(text.begin(), text.end(), size).ptr == text.end();
    return isNumber && size > 0 && size <= kLargestSize ? std::optional(size) : std::nullopt;
}

/// The values of one kind of tag that are open, innermost last.
template <class T> class OpenTags {
public:
    // A value that could not be parsed opens nothing and returns false, so the tag appears as
    // plain text.
    bool Open(std::optional<T> value) {
        if (value)
            values_.push_back(*value);
        return value.has_value();
    }
    // A stray closing tag is still swallowed, not shown.
    bool Close() {
        if (!values_.empty())
            values_.pop_back();
        return true;
    }
    std::optional<T> Current() const { return values_.empty() ? std::nullopt : std::optional<T>(values_.back()); }

private:
    std::vector<T> values_;
};

class Parser {
public:
    std::vector<StyledChar> Parse(std::u32string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A '<' with no '>' after it is ordinary text. When a tag is refused only its '<' is
            // added and the scan goes on from the next character, so in "<x<b>" the inner tag
            // still works.
            const std::size_t close = text[i] == '<' ? text.find('>', i) : text.npos;
            if (close != text.npos && ApplyTag(ToUtf8(text.substr(i, close + 1 - i))))
                i = close;
            else if (text[i] != '\r')
                Add(text[i]);
        }
        return std::move(chars_);
    }

private:
    void Add(char32_t ch, const VectorIcon* icon = nullptr) {
        chars_.push_back({ch, icon, colors_.Current(), sizes_.Current(), bold_.Current().has_value()});
    }

    /// False for what is not a tag.
    bool ApplyTag(std::string_view tag) {
        // What lies between '=' and the closing '>': in "<size=30>" the '=' is at 5 of 9
        // characters, so two are taken from 6. A tag without '=' yields a meaningless value that
        // no branch for such tags reads.
        const std::string_view value = tag.substr(tag.find('=') + 1, tag.size() - tag.find('=') - 2);
        if (tag.starts_with("<color="))
            return colors_.Open(Color::Parse(value));
        if (tag == "</color>")
            return colors_.Close();
        if (tag.starts_with("<size="))
            return sizes_.Open(ParseSize(value));
        if (tag == "</size>")
            return sizes_.Close();
        if (tag == "<b>")
            return bold_.Open(true);
        if (tag == "</b>")
            return bold_.Close();
        if (tag.starts_with("<sprite="))
            return AddSprite(value);
        // The way to write a '<' that must not start a tag.
        if (tag == kLessThanTag)
            Add('<');
        return tag == kLessThanTag;
    }

    bool AddSprite(std::string_view number) {
        const Data icon = Assets::Json("ui/text_sprites.json")[number];
        if (icon)
            Add(0, VectorIcon::Named(icon.String()).get());
        return bool(icon);
    }

    std::vector<StyledChar> chars_;
    OpenTags<Color> colors_;
    OpenTags<float> sizes_;
    OpenTags<bool> bold_;
};

} // namespace

std::vector<StyledChar> ParseRichText(std::string_view text) { return Parser().Parse(FromUtf8(text)); }

std::u32string FromUtf8(std::string_view text) {
    // The blank keeps a sequence that is cut off by the end of the text from throwing.
    std::u32string decoded = utf8::utf8to32(utf8::replace_invalid(std::string(text) + ' '));
    // Removes the added blank, which is valid by itself and therefore still last after any repair.
    decoded.pop_back();
    return decoded;
}

// The round trip through UTF-32 repairs the text first, since the checked conversion throws on
// invalid UTF-8.
std::u16string ToUtf16(std::string_view text) { return utf8::utf8to16(ToUtf8(FromUtf8(text))); }
// Nothing is repaired in this direction: an unpaired surrogate makes the conversion throw.
std::string FromUtf16(std::u16string_view text) { return utf8::utf16to8(std::u16string(text)); }

// Expects valid code points; the library throws on others, such as surrogates.
std::string ToUtf8(std::u32string_view text) {
    std::string encoded;
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(encoded));
    return encoded;
}

/// Eight bytes at a time: most long texts are ASCII.
bool IsAscii(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::uint64_t allBits = 0;
    std::size_t at = 0;
    for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
        // Copying the bytes avoids an unaligned read, as the text may start at any address.
        std::memcpy(&word, text.data() + at, sizeof word);
        allBits |= word;
    }
    for (; at < text.size(); ++at)
        allBits |= static_cast<unsigned char>(text[at]);
    // A byte outside ASCII has its top bit set, and merging by OR keeps that bit. The leftover
    // bytes merge into the lowest byte, which the mask covers too.
    return (allBits & kHighBits) == 0;
}

std::string Utf8Repaired(std::string text) {
    // Text that is already valid comes back unchanged; the quick ASCII test spares most of it the
    // full check.
    if (IsAscii(text) || utf8::is_valid(text.begin(), text.end()))
        return text;
    return utf8::replace_invalid(text);
}

bool IsControlOrFormat(char32_t ch) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kInvisible[] = {{0x00, 0x1F},     {0x7F, 0x9F},     {0xAD, 0xAD},       {0x600, 0x605},
                                           {0x61C, 0x61C},   {0x6DD, 0x6DD},   {0x70F, 0x70F},     {0x180E, 0x180E},
                                           {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064},   {0x2066, 0x206F},
                                           {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}};
    return std::ranges::any_of(kInvisible, [ch](Range range) { return ch >= range.first && ch <= range.last; });
}

bool IsCombiningMark(char32_t ch) {
    return (ch >= 0x300 && ch <= 0x36F) || (ch >= 0x483 && ch <= 0x489) || (ch >= 0x1AB0 && ch <= 0x1AFF) ||
           (ch >= 0x1DC0 && ch <= 0x1DFF) || (ch >= 0x20D0 && ch <= 0x20FF) || (ch >= 0x3099 && ch <= 0x309A) ||
           (ch >= 0xFE20 && ch <= 0xFE2F);
}

bool TakesAMark(char32_t ch) {
    if (ch < 0x80)
        return (ch | 0x20) >= 'a' && (ch | 0x20) <= 'z';
    struct Range {
        char32_t first, last;
    };
    // Punctuation, figures, symbols, arrows, shapes and pictures, in the blocks where names meet them.
    static constexpr Range kNoLetters[] = {{0x80, 0xBF},      {0xD7, 0xD7},     {0xF7, 0xF7},     {0x2000, 0x2BFF},
                                           {0x2E00, 0x2E7F},  {0x3000, 0x303F}, {0xFE10, 0xFE1F}, {0xFE30, 0xFE6F},
                                           {0xFF00, 0xFF20},  {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFE0, 0xFFFF},
                                           {0x1F000, 0x1FBFF}};
    // Anything not listed counts as a letter. That includes marks such as 0x301, which lets
    // several stack on one letter.
    return !IsControlOrFormat(ch) &&
           std::ranges::none_of(kNoLetters, [ch](Range range) { return ch >= range.first && ch <= range.last; });
}

} // namespace Drevolt
