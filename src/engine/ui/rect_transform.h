// Where an interface object lies. Nothing is cached: a rect is worked out from its ancestors whenever it is read, so
// it is right at once, even on an object that has never been active.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class Canvas;
class ClipRect;
class Fader;
class Graphic;
class LayoutElement;
class LayoutGroup;
class PointerHandler;

/// A resolved rect: a rectangle in a local space whose origin is the pivot, and that space's place on the screen.
struct Placement {
    Rect rect;
    Vec2 origin;
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};

    Vec2 ToScreen(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    Vec2 ToLocal(Vec2 screen) const;
    Rect ScreenBounds() const;
};

/// Takes the place of the object's position; the object's local scale and z rotation still apply, about the pivot.
class RectTransform final : public Component {
public:
    /// Shares of the parent's rect, from its bottom left. Where the two differ the rect stretches with its parent.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 offset;    ///< of the pivot from the anchors
    Vec2 size{100}; ///< on top of the distance between the anchors; `Size` gives the whole

    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    /// Covers the parent.
    void Stretch();

    Placement Resolve() const;
    Vec2 Size() const { return Resolve().rect.Size(); }
    Rect ScreenBounds() const { return Resolve().ScreenBounds(); }
    Vec2 ScreenPosition() const { return Resolve().origin; } ///< of the pivot
    void SetScreenPosition(Vec2 position);

    /// The interface components on this object: the first of each kind.
    struct Parts {
        Ref<Canvas> canvas;
        Ref<Graphic> graphic;
        Ref<PointerHandler> handler;
        Ref<LayoutGroup> group;
        Ref<LayoutElement> element;
        Ref<ClipRect> clip;
        Ref<Fader> fader;
    };
    const Parts& GetParts() const;
    /// One step of a walk down the tree. The parent's layout group, if any, must have been arranged.
    Placement PlaceIn(const Placement& parent, bool parentHasGroup) const;

private:
    friend class LayoutGroup;

    /// The parent's placement, or the screen's.
    Placement ResolveParent() const;
    RectTransform* ParentRect() const;

    Rect slot_; ///< given by the parent's layout group, in the parent's space
    mutable Parts parts_;
    mutable Ref<Component> newestSeen_;
};

/// The rect of an interface object, which must have one.
RectTransform& RectOf(const Object& object);
inline RectTransform& RectOf(const Component& component) { return RectOf(component.Self()); }

} // namespace Drevolt
