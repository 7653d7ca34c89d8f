/*
 * Draws styled text and tells where its letters and pictures ended up. Painting and measuring
 * share one cached layout, built when first needed and rebuilt once the text, the format or the
 * size of the box differs. The layout gives pens relative to the rect's lower corner; painting
 * turns them into quads, with pictures that the atlas holds for the size in pixels they cover.
 * Changing the text merely drops the layout, so several changes in a row cost one new layout if
 * nothing measures in between.
 */
#include "engine/ui/label.h"

#include <limits>

#include "engine/ui/paint/painter.h"
#include "engine/ui/text/text_layout.h"

namespace Drevolt {
namespace {

// In font sizes.
constexpr float kOutlineWidth = 0.055f;
constexpr float kShadowDrop = 0.06f;
// Relative to the pen, with y upwards: at size 36 a picture spans 2.88 to 38.88 across, and from
// 5.4 below the baseline to 30.6 above it.
constexpr Rect kIconRect{{0.08f, -0.15f}, {1.08f, 0.85f}};
// A glyph that would cover 800 pixels is rasterised at 500 and its quad stretched 1.6 times.
constexpr float kLargestGlyph = 500; ///< pixels

void PaintGlyph(Painter& painter, const Placement& placement, const TextLayout::Item& item, Color color, float outline,
                float drop) {
    constexpr int kSteps = GlyphRequest::kStepsPerPixel;
    const float scale = Length(placement.yAxis) * painter.pixelsPerUnit;
    const float pixels = std::min(item.size * scale, kLargestGlyph);
    // Sizes round to half pixels, so 36.3 and 36.6 share the picture for 36.5. An outline is at
    // least a pixel wide, however small the text.
    GlyphRequest request{.glyph = item.glyph,
                         .size = std::uint16_t(std::max(std::round(pixels * 2), 1.0f) * kSteps / 2),
                         .spread = std::uint8_t(outline > 0 ? std::max(pixels * outline, 1.0f) * kSteps : 0)};

    // The glyph's own space, in pixels. Upright text sits on whole pixels and carries the fraction in its picture.
    Placement space{.origin = placement.ToScreen(placement.rect.min + item.pen - Vec2{0, drop * item.size}),
                    .xAxis = placement.xAxis * (item.size / pixels),
                    .yAxis = placement.yAxis * (item.size / pixels)};
    if (placement.xAxis.y == 0) {
        const Vec2 pen = space.origin * painter.pixelsPerUnit;
        // Truncating keeps the shift below kSteps. The height has no such shift: it is rounded, so
        // upright letters of a line share a baseline on a whole pixel.
        request.shift = std::uint8_t((pen.x - std::floor(pen.x)) * kSteps);
        space.origin = Vec2{std::floor(pen.x), std::round(pen.y)} / painter.pixelsPerUnit;
    }
    const Atlas::Entry& entry = painter.atlas.GlyphEntry(request);
    painter.Quad(entry, space, entry.pixels, color);
}

void PaintIcon(Painter& painter, const Placement& placement, const TextLayout::Item& item, float opacity) {
    const float pixels = item.size * Length(placement.yAxis) * painter.pixelsPerUnit;
    const Vec2 pen = placement.rect.min + item.pen;
    painter.Quad(painter.atlas.IconEntry(*item.source.icon, pixels), placement,
                 {pen + kIconRect.min * item.size, pen + kIconRect.max * item.size}, kWhite.WithAlpha(opacity));
}

} // namespace

// Defined here because the header only declares TextLayout, and deleting the layout through its
// unique_ptr needs the whole type.
Label::Label() = default;
Label::~Label() = default;

void Label::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_ = text;
    layout_.reset();
}

std::string Label::Literal(std::string_view text) {
    std::string escaped;
    for (const char ch : text)
        escaped += ch == '<' ? kLessThanTag : std::string_view(&ch, 1);
    return escaped;
}

std::string Label::PlainText() const {
    std::u32string plain;
    for (const StyledChar& styled : ParseRichText(text_))
        if (!styled.icon)
            plain += styled.ch;
    return ToUtf8(plain);
}

const TextLayout& Label::LayoutFor(Vec2 box) const {
    // A rect that only moves still wavers in its last bits.
    constexpr float kSameSize = 0.01f;
    // Compared with the box the layout was made for, not the one last asked about, so small
    // changes cannot add up unnoticed. A rebuild ends the life of references returned earlier.
    if (!layout_ || layout_->format != format || Distance(layout_->box, box) > kSameSize)
        layout_ = std::make_unique<TextLayout>(text_, format, box);
    return *layout_;
}

bool Label::IsClipped() const { return LayoutFor(RectOf(*this).Size()).clipped; }

std::vector<float> Label::CaretStops() const {
    const Rect rect = RectOf(*this).Resolve().rect;
    const std::vector<TextLayout::Item>& items = LayoutFor(rect.Size()).items;
    // One stop more than there are items: a first pen at 10 and widths 5 and 7 give 10, 15 and 22
    // from the rect's left. Without text the caret stands where the alignment would put it.
    std::vector<float> stops{rect.min.x + (items.empty() ? rect.Size().x * format.alignment.x : items[0].pen.x)};
    for (const TextLayout::Item& item : items)
        stops.push_back(stops.back() + item.Width());
    return stops;
}

Rect Label::InkBounds() const {
    // Shares of the size, near enough for any face to tell whether two texts touch.
    constexpr float kDescent = 0.2f, kCapHeight = 0.75f;
    const Placement placement = RectOf(*this).Resolve();
    // Starts inside out, so that the first corner sets both ends; without a drawn item it stays so
    // and an empty rect is returned.
    Rect ink{Vec2{std::numeric_limits<float>::max()}, Vec2{std::numeric_limits<float>::lowest()}};
    for (const TextLayout::Item& item : LayoutFor(placement.rect.Size()).items) {
        if (!item.IsDrawn())
            continue;
        const Vec2 pen = placement.rect.min + item.pen;
        for (const Vec2 corner : {pen + Vec2{0, -kDescent * item.size}, pen + Vec2{item.Width(), kCapHeight * item.size}}) {
            const Vec2 onScreen = placement.ToScreen(corner);
            ink.min = glm::min(ink.min, onScreen);
            ink.max = glm::max(ink.max, onScreen);
        }
    }
    return ink.IsEmpty() ? Rect{} : ink;
}

void Label::Paint(Painter& painter, const Placement& placement, Color tint) const {
    const Color base = color * tint;
    if (text_.empty() || base.a <= 0)
        return;
    const std::vector<TextLayout::Item>& items = LayoutFor(placement.rect.Size()).items;
    const auto isLetter = [](const TextLayout::Item& item) { return !item.source.icon && item.IsDrawn(); };
    // Each underlay goes beneath all the letters before the next begins; done letter by letter, a
    // shadow or outline would cover the neighbour drawn before it. Its opacity follows the
    // label's.
    const auto underlay = [&](Color under, float outline, float drop) {
        for (const TextLayout::Item& item : items)
            if (under.a > 0 && isLetter(item))
                PaintGlyph(painter, placement, item, under.WithAlpha(under.a * base.a), outline, drop);
    };
    // The shadow of outlined text is widened to match the outline.
    underlay(shadowColor, outlineColor.a > 0 ? kOutlineWidth : 0, kShadowDrop);
    underlay(outlineColor, kOutlineWidth, 0);
    for (const TextLayout::Item& item : items) {
        // A colour from a tag replaces the label's own, but the label's opacity still applies, so
        // tagged words fade along with the rest.
        const std::optional<Color>& own = item.source.color;
        if (item.source.icon)
            PaintIcon(painter, placement, item, base.a);
        else if (isLetter(item))
            PaintGlyph(painter, placement, item, own ? *own * tint.WithAlpha(base.a) : base, 0, 0);
    }
}

} // namespace Drevolt
