// What a device reports. The window, the driver and the tests all hand these to `Input::Post`.
#pragma once

#include <string>

#include "engine/math/math.h"

namespace Drevolt {

struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Text, MouseMove, Wheel, FocusLost };

    Kind kind = Kind::FocusLost;
    int finger = 0;
    Vec2 position; ///< logical screen coordinates
    Vec2 delta;    ///< mouse counts or wheel notches; y points up
    /// What was typed (UTF-8), or a key's name by its place on a US keyboard: "W", "1", "Space", "Shift", "Escape",
    /// "Tab", "Return", "Left"... The mouse's buttons are the keys "MouseLeft" and "MouseRight".
    std::string text;

    static InputEvent FingerDown(int finger, Vec2 at) { return {Kind::FingerDown, finger, at}; }
    static InputEvent FingerMove(int finger, Vec2 to) { return {Kind::FingerMove, finger, to}; }
    static InputEvent FingerUp(int finger, Vec2 at) { return {Kind::FingerUp, finger, at}; }
    static InputEvent KeyDown(std::string key) { return {.kind = Kind::KeyDown, .text = std::move(key)}; }
    static InputEvent KeyUp(std::string key) { return {.kind = Kind::KeyUp, .text = std::move(key)}; }
    static InputEvent Typed(std::string text) { return {.kind = Kind::Text, .text = std::move(text)}; }
    static InputEvent MouseMove(Vec2 to, Vec2 counts) { return {Kind::MouseMove, 0, to, counts}; }
    static InputEvent Wheel(float notches) { return {.kind = Kind::Wheel, .delta = {0, notches}}; }
};

} // namespace Drevolt
