#include "engine/ui/text/rich_text.h"

#include <charconv>

#include <utf8.h>

#include "engine/data/assets.h"
#include "engine/ui/paint/vector_icon.h"

namespace Drevolt {
namespace {

constexpr float kLargestSize = 400;

std::optional<float> ParseSize(std::string_view text) {
    float size = 0;
    const bool isNumber = std::from_chars(text.begin(), text.end(), size).ptr == text.end();
    return isNumber && size > 0 && size <= kLargestSize ? std::optional(size) : std::nullopt;
}

/// The values of one kind of tag that are open, innermost last.
template <class T> class OpenTags {
public:
    bool Open(std::optional<T> value) {
        if (value)
            values_.push_back(*value);
        return value.has_value();
    }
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
    decoded.pop_back();
    return decoded;
}

std::u16string ToUtf16(std::string_view text) { return utf8::utf8to16(ToUtf8(FromUtf8(text))); }
std::string FromUtf16(std::u16string_view text) { return utf8::utf16to8(std::u16string(text)); }

std::string ToUtf8(std::u32string_view text) {
    std::string encoded;
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(encoded));
    return encoded;
}

bool IsControlOrDirection(char32_t ch) {
    constexpr char32_t kDelete = 0x7F, kLastControl = 0x9F, kArabicMark = 0x61C;
    const bool control = ch < U' ' || (ch >= kDelete && ch <= kLastControl);
    const bool direction = ch == kArabicMark || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
                           (ch >= 0x2066 && ch <= 0x2069);
    return control || direction;
}

std::string WithoutControls(std::string_view text) {
    std::u32string characters = FromUtf8(text);
    std::erase_if(characters, IsControlOrDirection);
    return ToUtf8(characters);
}

} // namespace Drevolt
