/*
 * Appends convex polygons to the overlay's shared vertex and index lists. Quad maps an atlas entry
 * over a local rect and passes the four screen corners to Polygon, which does the appending.
 * Consecutive polygons with equal texture and clip end up in one batch.
 */
#include "engine/ui/paint/painter.h"

#include "engine/scene/screen.h"

namespace Drevolt {

Painter::Painter(Overlay& overlay, Atlas& sharedAtlas)
    : atlas(sharedAtlas), pixelsPerUnit(Screen::PixelsPerUnit()), overlay_(overlay) {}

void Painter::Polygon(const std::shared_ptr<const Texture>& texture, std::span<const OverlayVertex> corners) {
    if (corners.size() < 3)
        return;
    std::vector<OverlayBatch>& batches = overlay_.batches;
    // Only the last batch can be extended: joining an earlier one with the same texture would
    // change the drawing order.
    if (batches.empty() || batches.back().texture != texture || batches.back().clip != clip_)
        batches.push_back({texture, clip_, std::uint32_t(overlay_.indices.size())});

    const auto first = std::uint32_t(overlay_.vertices.size());
    overlay_.vertices.insert(overlay_.vertices.end(), corners.begin(), corners.end());
    // A fan around the first corner, right only for convex shapes: four corners give (0, 1, 2) and
    // (0, 2, 3).
    for (std::uint32_t i = 2; i < corners.size(); ++i)
        overlay_.indices.insert(overlay_.indices.end(), {first, first + i - 1, first + i});
    batches.back().indexCount = std::uint32_t(overlay_.indices.size()) - batches.back().firstIndex;
}

void Painter::Quad(const Atlas::Entry& entry, const Placement& space, const Rect& rect, Color color) {
    if (rect.IsEmpty())
        return;
    const PackedColor packed = Pack(color);
    const auto corner = [&](Vec2 share) {
        return OverlayVertex{space.ToScreen(rect.min + rect.Size() * share), entry.uv.min + entry.uv.Size() * share,
                             packed};
    };
    Polygon(entry.page, std::array{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

} // namespace Drevolt
