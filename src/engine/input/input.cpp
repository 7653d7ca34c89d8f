/*
 * Plain functions over the InputSystem service. The button and axis queries read what its last Run
 * latched, while Post, Press, Release and the axis setters leave their mark for the next Run to
 * take up. A button or axis name not seen before gets a fresh state, which reads as not held or 0.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace Drevolt::Input {
namespace {

InputSystem& System() { return GetService<InputSystem>(); }

} // namespace

bool Held(std::string_view button) { return System().ButtonNamed(button).held; }
bool WentDown(std::string_view button) { return System().ButtonNamed(button).wentDown; }
bool WentUp(std::string_view button) { return System().ButtonNamed(button).wentUp; }
float Axis(std::string_view axis) { return System().AxisNamed(axis).value; }
bool KeyWentDown(std::string_view key) { return System().KeyWentDown(key); }

std::string KeyOf(std::string_view button) {
    for (const Bindings::ButtonKeys& bound : System().bindings.buttons)
        if (bound.name == button && !bound.keys.empty())
            return bound.keys.front();
    return {};
}

void Post(InputEvent event) { System().queue.push_back(std::move(event)); }

void Press(std::string_view button) { System().Press(button); }
void Release(std::string_view button) { System().Release(button); }
void HoldAxis(std::string_view axis, float value) { System().AxisNamed(axis).steady = value; }
// Nudges made before one Run add up, whereas HoldAxis overwrites.
void NudgeAxis(std::string_view axis, float amount) { System().AxisNamed(axis).nudge += amount; }

void SetTouchOnly(bool touchOnly) { System().touchOnly = touchOnly; }
bool IsPointerCaptured() { return System().IsPointerCaptured(); }

} // namespace Drevolt::Input
