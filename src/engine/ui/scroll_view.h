// A list that is dragged, flung or turned with the wheel.
#pragma once

#include "engine/ui/pointer_handler.h"

namespace Drevolt {

/// Its object's first child is the viewport, and the viewport's first child the content, which is anchored and has
/// its pivot at the top left.
class ScrollView final : public PointerHandler {
public:
    bool horizontal = false;
    Ref<RectTransform> thumb; ///< optional: shows, inside its parent, which part is in view

    RectTransform& Viewport() const { return RectOf(Self().Child(0)); }
    RectTransform& Content() const { return RectOf(Self().Child(0).Child(0)); }

    /// (0, 1) shows the content's top left, (1, 0) its bottom right.
    Vec2 NormalizedPosition() const;
    /// Only the axis that scrolls is read, and only if the content is longer than the viewport.
    void SetNormalizedPosition(Vec2 position);
    /// Positive goes towards the end of the list.
    void ScrollBy(float distance);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnLateFrame() override;
    int Axis() const { return horizontal ? 0 : 1; }
    float Travel() const;
    float Scrolled() const;
    void ScrollTo(float distance);

    bool held_ = false;
    float draggedThisFrame_ = 0;
    float speed_ = 0; ///< units a second
};

} // namespace Drevolt
