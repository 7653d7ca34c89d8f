// The walk over what is showing, in drawing order. Drawing, touching and listing all use it.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"

namespace Drevolt {

struct Visit {
    const RectTransform* rect = nullptr;
    Placement placement;
    Rect clip; ///< on the screen
    // Handed down the tree; a visitor may change them, and the placement, for the branch.
    float opacity = 1;
    const Control* control = nullptr;

    const RectTransform::Parts& Parts() const { return rect->GetParts(); }
    /// The part of the rect that its ancestors leave showing.
    Rect VisibleBounds() const { return placement.ScreenBounds().Intersection(clip); }
};

/// `visitor(Visit&)` returns whether to go on into the children. It must not change the tree.
template <class Visitor> void Walk(Visit visit, Visitor& visitor) {
    if (!visitor(visit))
        return;
    const RectTransform::Parts& parts = visit.Parts();
    if (parts.clip)
        visit.clip = visit.VisibleBounds();
    if (parts.group)
        parts.group->Arrange(visit.placement.rect);
    for (const Object* child : visit.rect->Self().Children()) {
        const RectTransform* rect = child->IsActiveSelf() ? child->Get<RectTransform>() : nullptr;
        if (rect && !rect->GetParts().canvas)
            Walk({rect, rect->PlaceIn(visit.placement, parts.group != nullptr), visit.clip, visit.opacity,
                  visit.control},
                 visitor);
    }
}

template <class Visitor> void Walk(const std::vector<const Canvas*>& canvases, Visitor visitor) {
    for (const Canvas* canvas : canvases) {
        const RectTransform& rect = RectOf(*canvas);
        const Placement screen = rect.Resolve();
        Walk(Visit{&rect, screen, screen.rect}, visitor);
    }
}

} // namespace Drevolt
