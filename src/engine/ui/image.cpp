/*
 * Draws a box or a sprite in layers, from the bottom up: shadow, filled part, edge line. `Paint`
 * first settles the rect, fitted to the sprite and then snapped to pixels, since the layers are
 * measured from it. The shadow and the edge belong to the whole box; only the picture or plain
 * colour is cut to `fillAmount`.
 */
#include "engine/ui/image.h"

#include "engine/ui/paint/box_brush.h"

namespace Drevolt {
namespace {

constexpr float kShadowOpacity = 0.38f;

Rect FittedInto(const Rect& rect, Vec2 proportions) {
    // The tighter side sets the scale: 64 by 64 in a rect of 200 by 100 has room for 3.125 and
    // 1.5625, hence a centred 100 by 100.
    const Vec2 room = rect.Size() / proportions;
    const Vec2 half = proportions * std::min(room.x, room.y) / 2.0f;
    return {rect.Center() - half, rect.Center() + half};
}

/// Upright boxes lie on pixel borders, which keeps their thin edges sharp.
Rect SnappedRect(const Painter& painter, const Placement& placement) {
    if (placement.xAxis.y != 0)
        return placement.rect;
    const auto snap = [&](Vec2 local) { return placement.ToLocal(painter.SnapToPixels(placement.ToScreen(local))); };
    const Vec2 corner = snap(placement.rect.min);
    const Vec2 pixel = 1.0f / (Vec2{Length(placement.xAxis), Length(placement.yAxis)} * painter.pixelsPerUnit);
    // Snapping can bring both edges of a thin box together, so it keeps a pixel, or its own size
    // if that is less. A box without size stays empty.
    return {corner, glm::max(snap(placement.rect.max), corner + glm::min(pixel, placement.rect.Size()))};
}

/// The brushes that together draw the filled share of an image: a sector of over half a turn takes two.
std::vector<BoxBrush> FilledParts(BoxBrush brush, const Rect& rect, Image::Fill fill, float amount) {
    if (amount >= 1)
        return {brush};
    if (fill != Image::Fill::Clockwise) {
        const Vec2 axis = fill == Image::Fill::FromLeft ? Vec2{1, 0} : Vec2{0, 1};
        brush.KeepSide(axis, Dot(rect.min + rect.Size() * amount, axis));
        return {brush};
    }
    const auto keep = [&](BoxBrush& part, Vec2 normal) { part.KeepSide(normal, Dot(rect.Center(), normal)); };
    // `KeepSide` keeps what lies behind the normal. At 0.25 `ahead` is (0, -1), which leaves the
    // upper part of the right half; at 0.75 the right half stays whole and (0, 1) trims the left
    // half to its lower part.
    const Vec2 ahead{std::cos(amount * 2 * kPi), -std::sin(amount * 2 * kPi)};
    std::vector<BoxBrush> parts(amount > 0.5f ? 2 : 1, brush);
    keep(parts.front(), {-1, 0});
    if (parts.size() == 2)
        keep(parts.back(), {1, 0});
    keep(parts.back(), ahead);
    return parts;
}

} // namespace

void Image::Paint(Painter& painter, const Placement& placement, Color tint) const {
    if (fillAmount <= 0 || (keepsAspect && !sprite))
        return;
    Placement box = placement;
    if (keepsAspect)
        box.rect = FittedInto(box.rect, sprite.texture ? Vec2(sprite.texture->size) : Vec2{1});
    box.rect = SnappedRect(painter, box);
    if (box.rect.IsEmpty())
        return;

    const Color shown = color * tint;
    const Color shadow = kBlack.WithAlpha(kShadowOpacity * shown.a);
    BoxBrush brush(painter, box, cornerRadius);
    // Copied before the texture is set, so that the shadow and the edge stay plain.
    BoxBrush plainBrush = brush;
    if (sprite.icon) {
        const Vec2 size = box.rect.Size() * Vec2{Length(box.xAxis), Length(box.yAxis)} * painter.pixelsPerUnit;
        const Atlas::Entry& entry = painter.atlas.IconEntry(*sprite.icon, std::max(size.x, size.y));
        const Vec2 drop{0, -shadowSize};
        if (shadowSize > 0)
            painter.Quad(entry, box, {box.rect.min + drop, box.rect.max + drop}, shadow);
        brush.SetTexture(entry.page, entry.uv);
    } else if (shadowSize > 0) {
        plainBrush.Shadow(shadow, shadowSize);
    }
    if (sprite.texture)
        brush.SetTexture(sprite.texture, {{0, 0}, {1, 1}});

    brush.bottomTint = bottomTint;
    brush.rightTint = rightTint;
    if (shown.a > 0)
        for (BoxBrush& part : FilledParts(brush, box.rect, fill, fillAmount))
            ringWidth > 0 ? part.Ring(shown, ringWidth) : part.Solid(shown);
    if (edgeWidth > 0)
        plainBrush.Ring(edgeColor * tint, edgeWidth);
}

} // namespace Drevolt
