// Adds the interface's triangles to the overlay, in as few batches as their order allows.
#pragma once

#include <span>

#include "engine/render/overlay.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/rect_transform.h"

namespace Drevolt {

class Painter {
public:
    Painter(Overlay& overlay, Atlas& sharedAtlas);

    Atlas& atlas;
    const float pixelsPerUnit;

    void SetClip(const Rect& clip) { clip_ = clip; }
    Vec2 SnapToPixels(Vec2 screen) const { return glm::round(screen * pixelsPerUnit) / pixelsPerUnit; }

    /// A convex polygon in screen coordinates.
    void Polygon(const std::shared_ptr<const Texture>& texture, std::span<const OverlayVertex> corners);
    /// An atlas entry over `rect`, which is in the space of `space`.
    void Quad(const Atlas::Entry& entry, const Placement& space, const Rect& rect, Color color);

private:
    Overlay& overlay_;
    Rect clip_;
};

} // namespace Drevolt
