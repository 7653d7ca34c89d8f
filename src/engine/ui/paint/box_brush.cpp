/*
 * Builds boxes, rings and shadows from polygons whose corners carry colours, and softens edges by
 * fading to clear across one pixel instead of relying on multisampling. The constructor fixes the
 * directions round the outline, and each shape asks for the same outline at various insets,
 * negative ones lying outside the box. Every polygon then passes through the cuts, the tints and
 * the texture mapping on its way to the painter, so those must be set before a shape is drawn.
 */
#include "engine/ui/paint/box_brush.h"

namespace Drevolt {
namespace {

/// Larger plain boxes get a batch of their own: sampling a texture over them would cost more than it saves.
constexpr float kLargestBatchedArea = 200 * 200;
constexpr int kMostCornerSteps = 24;

} // namespace

BoxBrush::BoxBrush(Painter& painter, const Placement& placement, float cornerRadius)
    : painter_(painter), placement_(placement) {
    const Vec2 size = placement.rect.Size();
    const float pixelsPerUnit = painter.pixelsPerUnit * Length(placement.xAxis);
    radius_ = std::min({cornerRadius, size.x / 2, size.y / 2});
    feather_ = radius_ > 0 || placement.xAxis.y != 0 ? 0.5f / pixelsPerUnit : 0;

    // Grows with the root of the radius: 16 pixels give 4 * 1.3, rounded up to 6 steps. A square
    // corner still gets one step, hence two points.
    const int steps = std::clamp(int(std::ceil(std::sqrt(radius_ * pixelsPerUnit) * 1.3f)), 1, kMostCornerSteps);
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= steps; ++step) {
            const float angle = (corner + float(step) / steps) * kPi / 2;
            normals_.emplace_back(std::cos(angle), std::sin(angle));
        }
    if (size.x * size.y < kLargestBatchedArea)
        SetTexture(painter.atlas.White().page, painter.atlas.White().uv);
}

void BoxBrush::SetTexture(std::shared_ptr<const Texture> texture, const Rect& uv) {
    texture_ = std::move(texture);
    uv_ = uv;
}

Vec2 BoxBrush::EdgePoint(int index, float inset) const {
    static constexpr std::array kCornerSides{Vec2{1, 1}, Vec2{-1, 1}, Vec2{-1, -1}, Vec2{1, -1}};
    const Rect& rect = placement_.rect;
    // The arc's centre stays put while the inset is below the radius: in a box of 100 by 40 with
    // radius 10, insets 0 and 4 both give (40, 10) from the middle. Beyond that the corner is
    // square, and it stops at the middle rather than crossing it.
    const float radius = std::max(radius_ - inset, 0.0f);
    const Vec2 toCorner = glm::max(rect.Size() / 2.0f - inset - radius, Vec2{});
    // The quarters of normals_ come in the order of kCornerSides, counter-clockwise from the
    // corner where x and y are highest.
    return rect.Center() + kCornerSides[index * 4 / normals_.size()] * toCorner + normals_[index] * radius;
}

void BoxBrush::Solid(Color color) {
    const int stride = radius_ > 0 ? 1 : 2; // a square corner's two points are one
    for (int i = 0; i < int(normals_.size()); i += stride)
        polygon_.push_back({EdgePoint(i, feather_), color});
    Emit();
    if (feather_ > 0)
        Band(feather_, color, -feather_, color.WithAlpha(0));
}

void BoxBrush::Ring(Color color, float width) {
    if (feather_ > 0) {
        Band(-feather_, color.WithAlpha(0), feather_, color);
        // With width 3 and feather 0.5 the colour is full from 0.5 to 2.5 and gone at 3.5. The
        // lower bounds keep a ring thinner than a pixel from folding over itself.
        Band(std::max(width - feather_, feather_), color, std::max(width, 2 * feather_) + feather_, color.WithAlpha(0));
    }
    if (width > 2 * feather_)
        Band(feather_, color, width - feather_, color);
}

void BoxBrush::Shadow(Color color, float size) {
    // Two straight fades stand in for a curve: 40% of the way out, 28% of the opacity is left.
    const Color faint = color.WithAlpha(color.a * 0.28f);
    Band(0, color, -size * 0.4f, faint);
    Band(-size * 0.4f, faint, -size, color.WithAlpha(0));
}

void BoxBrush::Band(float fromInset, Color fromColor, float toInset, Color toColor) {
    const int count = int(normals_.size());
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        // Sent quad by quad, because the band as a whole has a hole and ApplyCut walks a single
        // outline.
        polygon_ = {{EdgePoint(i, fromInset), fromColor},
                    {EdgePoint(next, fromInset), fromColor},
                    {EdgePoint(next, toInset), toColor},
                    {EdgePoint(i, toInset), toColor}};
        Emit();
    }
}

void BoxBrush::ApplyCut(const Cut& cut) {
    std::vector<Corner> kept;
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
        const Corner &a = polygon_[i], &b = polygon_[(i + 1) % polygon_.size()];
        const float pastA = Dot(a.at, cut.normal) - cut.limit, pastB = Dot(b.at, cut.normal) - cut.limit;
        if (pastA <= 0)
            kept.push_back(a);
        if ((pastA <= 0) != (pastB <= 0)) {
            // The two distances differ in sign here, so the divisor is not zero: -2 and 6 cross a
            // quarter of the way along.
            const float t = pastA / (pastA - pastB);
            kept.push_back({Lerp(a.at, b.at, t), Lerp(a.color, b.color, t)});
        }
    }
    polygon_ = std::move(kept);
}

void BoxBrush::Emit() {
    for (const Cut& cut : cuts_)
        ApplyCut(cut);
    const Rect& rect = placement_.rect;
    for (const Corner& corner : polygon_) {
        // Points outside the box, as in a shadow, take the texture and tint of the nearest edge.
        const Vec2 share = glm::clamp((corner.at - rect.min) / rect.Size(), 0.0f, 1.0f);
        const Color color = corner.color * Lerp(bottomTint, kWhite, share.y) * Lerp(kWhite, rightTint, share.x);
        vertices_.push_back({placement_.ToScreen(corner.at), uv_.min + uv_.Size() * share, Pack(color)});
    }
    painter_.Polygon(texture_, vertices_);
    polygon_.clear();
    vertices_.clear();
}

} // namespace Drevolt
