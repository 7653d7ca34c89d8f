/*
 * Works out where interface objects lie on the screen. Resolve climbs to the nearest canvas or the
 * topmost rect, then places each rect within its parent on the way back down, through PlaceIn. A
 * parent's layout group is arranged before its child is placed, because PlaceIn reads the slot
 * that the group gave.
 */
#include "engine/ui/rect_transform.h"

#include <stdexcept>

#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"

namespace Drevolt {
namespace {

Placement WholeScreen() { return {.rect = {{}, Screen::Size()}}; }

} // namespace

Vec2 Placement::ToLocal(Vec2 screen) const {
    // The determinant of the two axes. It is zero when a scale of 0 flattens the space, which has
    // no inverse, so the answer is then the local origin.
    const float area = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (area == 0)
        return {};
    const Vec2 d = screen - origin;
    return Vec2{d.x * yAxis.y - d.y * yAxis.x, d.y * xAxis.x - d.x * xAxis.y} / area;
}

Rect Placement::ScreenBounds() const {
    const Vec2 center = ToScreen(rect.Center());
    const Vec2 half = rect.Size() / 2.0f;
    // Absolute axes give the box around a turned rect: 100 by 20 after a quarter turn reaches 10
    // across and 50 up from its centre.
    const Vec2 reach = glm::abs(xAxis) * half.x + glm::abs(yAxis) * half.y;
    return {center - reach, center + reach};
}

void RectTransform::Stretch() {
    anchorMin = offset = size = {};
    anchorMax = {1, 1};
}

const RectTransform::Parts& RectTransform::GetParts() const {
    // Components are only ever added at the end, and one that is removed nulls its `Ref`.
    Component* newest = Self().Components().back().get();
    if (newestSeen_.Get() != newest) {
        newestSeen_ = newest;
        parts_ = {Get<Canvas>(),        Get<Graphic>(),  Get<PointerHandler>(), Get<LayoutGroup>(),
                  Get<LayoutElement>(), Get<ClipRect>(), Get<Fader>()};
    }
    return parts_;
}

RectTransform* RectTransform::ParentRect() const {
    const Object* parent = Self().Parent();
    // A canvas cuts the link to its ancestors, so it is placed on the whole screen wherever it
    // sits in the tree.
    return parent && !GetParts().canvas ? parent->Get<RectTransform>() : nullptr;
}

Placement RectTransform::ResolveParent() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Resolve() : WholeScreen();
}

Placement RectTransform::Resolve() const {
    const Placement around = ResolveParent();
    const RectTransform* parent = ParentRect();
    const LayoutGroup* group = parent ? parent->GetParts().group.Get() : nullptr;
    if (group)
        group->Arrange(around.rect);
    return PlaceIn(around, group != nullptr);
}

Placement RectTransform::PlaceIn(const Placement& parent, bool parentHasGroup) const {
    const Parts& parts = GetParts();
    if (parts.canvas)
        return WholeScreen();

    Vec2 extent, at;
    // Inactive children and ignored elements take no slot and fall back to their anchors, even
    // under a layout group.
    if (parentHasGroup && Self().IsActiveSelf() && !(parts.element && parts.element->ignored)) {
        extent = slot_.Size();
        at = slot_.min + extent * pivot;
    } else {
        // With a parent 400 wide, anchors at 0.25 and 0.75 and a size of 20, the span is 200 and
        // the extent 220.
        const Vec2 span = (anchorMax - anchorMin) * parent.rect.Size();
        extent = glm::max(parts.group ? parts.group->Fitted(span + size) : span + size, Vec2{});
        at = parent.rect.min + anchorMin * parent.rect.Size() + span * pivot + offset;
    }

    const Quat turn = Self().LocalRotation();
    const Vec3 scale = Self().LocalScale();
    // Cosine and sine of the full angle from a quaternion that turns about z alone: a quarter turn
    // has z = w = 0.707, giving 0 and 1.
    const float cosine = 1 - 2 * turn.z * turn.z, sine = 2 * turn.w * turn.z;
    return {.rect = {-extent * pivot, extent * (1.0f - pivot)},
            .origin = parent.ToScreen(at),
            .xAxis = (parent.xAxis * cosine + parent.yAxis * sine) * scale.x,
            .yAxis = (parent.yAxis * cosine - parent.xAxis * sine) * scale.y};
}

void RectTransform::SetScreenPosition(Vec2 position) {
    const Placement parent = ResolveParent();
    // Both points are taken into the parent's space, where `offset` is measured, so the anchors'
    // contribution cancels out and only the move is added.
    offset += parent.ToLocal(position) - parent.ToLocal(ScreenPosition());
}

RectTransform& RectOf(const Object& object) {
    if (RectTransform* rect = object.Get<RectTransform>())
        return *rect;
    throw std::logic_error(object.Path() + " is not an interface object");
}

} // namespace Drevolt
