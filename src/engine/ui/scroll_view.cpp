/*
 * Moves the content by its offset along one axis, through drags, flings and direct calls. Changes
 * of position go through ScrollTo, which clamps them to the travel and refits the thumb. Drag
 * events move the content at once and add up their distances, from which OnLateFrame derives the
 * speed that carries on after release.
 */
#include "engine/ui/scroll_view.h"

namespace Drevolt {
namespace {

constexpr float kFlingDecay = 4;      ///< a second
constexpr float kSlowestFling = 10;   ///< units a second
constexpr float kSpeedSmoothing = 20; ///< a second

} // namespace

float ScrollView::Travel() const { return std::max(Content().Size()[Axis()] - Viewport().Size()[Axis()], 0.0f); }

// The content moves left or up as the list advances, and y points up, so the signs differ between
// the axes.
float ScrollView::Scrolled() const { return horizontal ? -Content().offset.x : Content().offset.y; }

void ScrollView::ScrollTo(float distance) {
    const float travel = Travel();
    distance = Clamp(distance, 0, travel);
    Content().offset[Axis()] = horizontal ? -distance : distance;
    if (!thumb)
        return;
    thumb->Self().SetActive(travel > 0);
    if (travel > 0) {
        const float length = Content().Size()[Axis()];
        // Shares of the content hidden on either side. Vertically, content of 400 in a viewport of
        // 100, scrolled by 60, gives 0.15 and 0.6, so the thumb spans 0.6 to 0.85.
        const float before = distance / length, after = (travel - distance) / length;
        thumb->anchorMin[Axis()] = horizontal ? before : after;
        thumb->anchorMax[Axis()] = 1 - (horizontal ? after : before);
    }
}

Vec2 ScrollView::NormalizedPosition() const {
    const float share = InverseLerp(0, Travel(), Scrolled());
    return horizontal ? Vec2{share, 1} : Vec2{0, 1 - share};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    // Without this a fling under way would carry the list off the new position.
    speed_ = 0;
    const float travel = Travel();
    ScrollTo(travel > 0 ? travel * (horizontal ? position.x : 1 - position.y) : 0);
}

void ScrollView::ScrollBy(float distance) { ScrollTo(Scrolled() + distance); }

void ScrollView::OnPointerDown(const PointerEvent&) {
    held_ = true;
    speed_ = draggedThisFrame_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float distance = horizontal ? -event.delta.x : event.delta.y;
    draggedThisFrame_ += distance;
    ScrollBy(distance);
}

void ScrollView::OnPointerUp(const PointerEvent&) { held_ = false; }

void ScrollView::OnLateFrame() {
    const float seconds = Time::RealDelta();
    if (seconds <= 0)
        return;
    // Emptying the sum each frame lets a finger that rests pull the speed towards zero, so lifting
    // it after a pause does not fling the list.
    if (held_)
        speed_ = Lerp(speed_, std::exchange(draggedThisFrame_, 0.0f) / seconds, kSpeedSmoothing * seconds);
    else
        speed_ = std::abs(speed_) > kSlowestFling ? speed_ * std::exp(-kFlingDecay * seconds) : 0;
    // Also at rest: the content may have changed its length.
    ScrollBy(held_ ? 0 : speed_ * seconds);
}

} // namespace Drevolt
