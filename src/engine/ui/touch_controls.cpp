/*
 * Turns fingers into the button and axis states of `Input`, and reads those states back each frame
 * to signal what changed. A button's finger only presses the named input; its signals come from
 * OnFrame, so keys raise them too. The stick holds its axes until it is let go, while the pad adds
 * each movement to its own.
 */
#include "engine/ui/touch_controls.h"

#include "engine/input/input.h"
#include "engine/ui/interface.h"

namespace Drevolt {

// It reports here, not in `OnCreate`, so that a button which has never been shown also holds back its key.
TouchButton::TouchButton(std::string buttonName) : buttonName_(std::move(buttonName)) {
    GetService<Interface>().AddTouchButton(*this);
}

void TouchButton::OnPointerDown(const PointerEvent&) { SetTouched(true); }
void TouchButton::OnPointerUp(const PointerEvent&) { SetTouched(false); }
void TouchButton::OnFrame() { SetDown(Input::Held(buttonName_)); }

void TouchButton::OnDisable() {
    SetTouched(false);
    SetDown(false);
}

void TouchButton::SetTouched(bool touched) {
    // Acts on changes only, so each press is matched by one release, even when OnDisable comes
    // before the finger lifts.
    if (std::exchange(touched_, touched) != touched)
        (touched ? Input::Press : Input::Release)(buttonName_);
}

void TouchButton::SetDown(bool down) {
    if (std::exchange(down_, down) != down)
        (down ? pressed : released).Emit();
}

void TouchJoystick::OnDrag(const PointerEvent& event) {
    touched_ = true;
    const Placement base = RectOf(*this).Resolve();
    const Vec2 fromMiddle = base.ToLocal(event.position) - base.rect.Center();
    // In a rect 200 wide, 50 right of the middle tilts by 0.5, while 10 gives 0.1, which is inside
    // the default dead zone and counts as 0.
    const Vec2 tilt = ClampLength(fromMiddle / (base.rect.Size() / 2.0f), 1);
    const bool isPushed = Length(tilt) > deadZone;
    Tilt(isPushed ? tilt : Vec2{});
    if (isPushed && !std::exchange(moving_, true))
        moveStarted.Emit();
}

void TouchJoystick::Tilt(Vec2 tilt) {
    Input::HoldAxis(xAxis, tilt.x);
    Input::HoldAxis(yAxis, tilt.y);
    if (thumb)
        thumb->offset = tilt * (RectOf(*this).Size() - thumb->Size() / 2.0f) / 2.0f;
}

void TouchJoystick::LetGo() {
    if (std::exchange(touched_, false))
        Tilt({});
    moving_ = false;
}

void TouchJoystick::OnFrame() {
    // While touched, the axes hold the stick's own tilt, which must not pass for keys.
    const Vec2 keys = touched_ ? Vec2{} : Vec2{Input::Axis(xAxis), Input::Axis(yAxis)};
    const Vec2 before = std::exchange(lastKeys_, keys);
    // From (1, 1) to (1, 0) is a new move; from (0, 0) to (0, 1) is not.
    if (keys.y <= 0 && (before.y > 0 || (before == Vec2{} && keys != Vec2{})))
        moveStarted.Emit();
}

void TouchPad::OnCreate() { GetService<Interface>().AddTouchPad(*this); }

void TouchPad::OnPointerUp(const PointerEvent&) {
    // Cleared first, so listeners already find IsDragged() false.
    dragged_ = false;
    touchEnded.Emit();
}

void TouchPad::OnDrag(const PointerEvent& event) {
    dragged_ = true;
    Input::NudgeAxis(xAxis, event.delta.x * sensitivity);
    Input::NudgeAxis(yAxis, event.delta.y * sensitivity);
}

} // namespace Drevolt
