/*
 * The constructor gives each character its glyph once, then looks for the largest scale at which
 * the text fits its box. A try sets the sizes of the items, breaks them into lines and measures
 * the result; widths come from the sizes, so this order matters. Only the accepted try is aligned,
 * which gives the items their pens. Sizes and pens stay in the items, while the lines are dropped
 * at the end.
 */
#include "engine/ui/text/text_layout.h"

namespace Drevolt {
namespace {

using Item = TextLayout::Item;

// In font sizes. They put the middle of a capital at the middle of its line.
constexpr float kAscent = 0.96f;
constexpr float kDescent = 0.25f;
constexpr float kSpareHeight = 0.2f; ///< what a box may lack of a line without touching its letters
constexpr float kIconAdvance = 1.16f;
constexpr float kShrinkStep = 0.95f;
constexpr float kTolerance = 0.5f;
constexpr float kSmallestCutScale = 0.85f;

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0; ///< without its trailing blanks
    float size = 0;  ///< of its largest character
};

struct Lines {
    std::vector<Line> lines;
    Vec2 extent;
    bool splitsAWord = false;
};

bool IsCjk(char32_t ch) { return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xFF00 && ch <= 0xFFEF); }

// The blank test comes first, so after a space even a mark from kNeverFirst may start a line, and
// a run of spaces stays with the line before it. Two Latin letters give false, so such a word has
// no break inside it.
bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst =
        U" 、。，．：；！？）」』】》〉ー・…ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)%";
    constexpr std::u32string_view kNeverLast = U"（「『【《〈(";
    if (before == ' ')
        return after != ' ';
    if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
        return false;
    return IsCjk(before) || IsCjk(after);
}

/// Where the line that starts at `begin` ends.
std::size_t LineEnd(const std::vector<Item>& items, std::size_t begin, float maxWidth, bool& splitsAWord) {
    // While this equals `begin`, the line has offered no place to break.
    std::size_t lastBreak = begin;
    float width = 0;
    for (std::size_t i = begin; i < items.size(); ++i) {
        const char32_t ch = items[i].source.ch;
        if (ch == '\n')
            return i + 1;
        if (i > begin && MayBreakBetween(items[i - 1].source.ch, ch))
            lastBreak = i;
        width += items[i].Width();
        // An overflowing space does not end a line, and the first character is taken however wide
        // it is, so a line holds at least one item and BreakIntoLines moves on. With advances of
        // 10 and a width of 35, "ab cd" overflows at 'c' and ends before it, after the space;
        // "abcd" has no break and is split before 'd'.
        if (width > maxWidth && ch != ' ' && i > begin) {
            splitsAWord |= lastBreak == begin;
            return lastBreak == begin ? i : lastBreak;
        }
    }
    return items.size();
}

Lines BreakIntoLines(const std::vector<Item>& items, float maxWidth) {
    Lines result;
    for (std::size_t begin = 0; begin < items.size(); begin = result.lines.back().end) {
        Line line{begin, LineEnd(items, begin, maxWidth, result.splitsAWord)};
        float width = 0;
        // The newline counts towards the size, so an empty line keeps its height although its
        // width is 0.
        for (std::size_t i = line.begin; i < line.end; ++i) {
            width += items[i].Width();
            line.size = std::max(line.size, items[i].size);
            if (items[i].source.ch != ' ' && items[i].source.ch != '\n')
                line.width = width;
        }
        result.extent = {std::max(result.extent.x, line.width), result.extent.y + line.size * (kAscent + kDescent)};
        result.lines.push_back(line);
    }
    return result;
}

bool Fits(const Lines& text, Vec2 box) {
    // A line of size 20 is 20 * 1.21 = 24.2 high and is spared 4, so with the tolerance it still
    // fits a box 19.7 high.
    const float spare = text.lines.empty() ? 0 : text.lines.front().size * kSpareHeight;
    return text.extent.x <= box.x + kTolerance && text.extent.y - spare <= box.y + kTolerance;
}

void Align(std::vector<Item>& items, const Lines& text, Vec2 box, Vec2 alignment) {
    // Heights grow upwards: an alignment of 1 puts the first line's top at the box's top, and 0
    // puts the last line's bottom at 0.
    float top = text.extent.y + (box.y - text.extent.y) * alignment.y;
    for (const Line& line : text.lines) {
        Vec2 pen{(box.x - line.width) * alignment.x, top - line.size * kAscent};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            items[i].pen = pen;
            pen.x += items[i].Width();
        }
        top = pen.y - line.size * kDescent;
    }
}

Glyph GlyphOf(const StyledChar& source, bool bold) {
    // Tested before `ch`, so an icon has its advance whatever character it carries.
    if (source.icon)
        return {.advance = kIconAdvance};
    if (source.ch == '\n' || IsControlOrFormat(source.ch))
        return {};
    const Glyph glyph = Fonts::Find(source.ch, bold || source.bold);
    return glyph.index == 0 ? Glyph{} : glyph; // no face has it: rather nothing than the box that stands for it
}

/// Drops characters from the end of a single line until it fits with an ellipsis after it.
void CutToWidth(std::vector<Item>& items, float width, bool bold) {
    constexpr char32_t kEllipsis = U'\u2026';
    if (items.empty())
        return;
    // The ellipsis takes the style and size of the last item, and its width is set aside before
    // any other is counted. If nothing fits beside it, it is left alone.
    Item ellipsis = items.back();
    ellipsis.source.ch = kEllipsis;
    ellipsis.source.icon = nullptr;
    ellipsis.glyph = GlyphOf(ellipsis.source, bold);
    float used = ellipsis.Width();
    std::size_t kept = 0;
    while (kept < items.size() && used + items[kept].Width() <= width + kTolerance)
        used += items[kept++].Width();
    while (kept > 0 && items[kept - 1].source.ch == ' ')
        --kept;
    items.resize(kept);
    items.push_back(ellipsis);
}

} // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& textFormat, Vec2 boxSize)
    : format(textFormat), box(boxSize) {
    for (const StyledChar& source : ParseRichText(text))
        items.push_back({source, GlyphOf(source, format.bold)});

    // A text that may be cut keeps a size at which what is left can be read.
    const float smallest = format.ellipsis ? std::max(format.smallestScale, kSmallestCutScale) : format.smallestScale;
    for (float scale = 1;; scale = std::max(scale * kShrinkStep, smallest)) {
        for (Item& item : items)
            item.size = item.source.size.value_or(format.size) * scale;
        // Without wrapping only newlines end a line, so no word is ever split.
        Lines lines = BreakIntoLines(items, format.wraps ? box.x : INFINITY);
        clipped = !Fits(lines, box);
        // A split word also asks for a smaller scale, but is accepted at the smallest. With a
        // limit of 0.85 the scales are 1, 0.95, 0.9025, about 0.857 and 0.85; the floor of 0.01
        // ends the loop when the limit is 0.
        if ((!clipped && !lines.splitsAWord) || scale <= std::max(smallest, 0.01f)) {
            if (clipped && format.ellipsis && !format.wraps && lines.lines.size() == 1) {
                CutToWidth(items, box.x, format.bold);
                lines = BreakIntoLines(items, INFINITY);
                clipped = !Fits(lines, box);
            }
            Align(items, lines, box, format.alignment);
            return;
        }
    }
}

} // namespace Drevolt
