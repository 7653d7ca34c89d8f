/*
 * Turns the events queued since the last frame into button and axis states that hold still until
 * the next Input phase. Run takes the queue, settles which device and focus apply, handles the
 * events, feeds held keys into the axes and then latches. Events and controls touch just the
 * pending fields (presses, freshlyPressed, steady, nudge), from which Latch derives the held,
 * wentDown, wentUp and value that the game reads.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <utility>

namespace Drevolt {
namespace {

using Kind = InputEvent::Kind;
constexpr std::string_view kMouseLeft = "MouseLeft";

template <class Map> auto& Named(Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found != map.end() ? found->second : map[std::string(name)];
}

} // namespace

InputSystem::ButtonState& InputSystem::ButtonNamed(std::string_view name) { return Named(buttons_, name); }
InputSystem::AxisState& InputSystem::AxisNamed(std::string_view name) { return Named(axes_, name); }

void InputSystem::Press(std::string_view button) {
    ButtonState& state = ButtonNamed(button);
    // Only the step from 0 to 1 is fresh, so a second key on the same button causes no second
    // wentDown.
    if (state.presses++ == 0)
        state.freshlyPressed = true;
}

void InputSystem::Release(std::string_view button) {
    ButtonState& state = ButtonNamed(button);
    // Stops at 0, so that a surplus release does not swallow the next press.
    state.presses = std::max(state.presses - 1, 0);
}

void InputSystem::Run(Phase phase) {
    if (phase != Phase::Input)
        return;
    // Taken out whole, so an event posted while these are handled waits for the next frame.
    const std::vector<InputEvent> events = std::exchange(queue, {});
    keysGoneDown_.clear();
    // All events are noted before any is handled, so the whole frame runs under one focus, chosen
    // with the device used last.
    for (const InputEvent& event : events)
        NoteDevice(event);
    RefreshFocus();
    for (const InputEvent& event : events)
        Handle(event);
    FeedKeyAxes();
    Latch();
}

void InputSystem::NoteDevice(const InputEvent& event) {
    if (event.kind == Kind::FingerDown)
        keyboardInUse_ = false;
    else if (event.kind == Kind::KeyDown || event.kind == Kind::MouseMove)
        keyboardInUse_ = true;
}

void InputSystem::RefreshFocus() {
    using Focus = InputListener::Focus;
    const bool matters = listener && (keyboardInUse_ || !heldKeys_.empty());
    const Focus focus = matters ? listener->CurrentFocus() : Focus::Nothing;
    captured_ = focus == Focus::View && keyboardInUse_ && !touchOnly;
    keysSuspended_ = focus == Focus::Panel;
}

void InputSystem::Handle(const InputEvent& event) {
    switch (event.kind) {
    case Kind::KeyDown: KeyDown(event); break;
    case Kind::KeyUp: KeyUp(event.text); break;
    case Kind::MouseMove: MouseMove(event); break;
    case Kind::Wheel: Forward({Kind::Wheel, kMouseFinger, mousePosition_, event.delta}); break;
    case Kind::FocusLost:
        Forward(event);
        // KeyUp takes the entry out of the map, which ends the loop; the name is copied because
        // the entry owns it.
        while (!heldKeys_.empty())
            KeyUp(std::string(heldKeys_.begin()->first));
        break;
    default: Forward(event);
    }
}

void InputSystem::KeyDown(const InputEvent& event) {
    const std::string& key = event.text;
    const auto [held, isNew] = heldKeys_.try_emplace(key);
    if (!isNew)
        return Forward(event, true);
    if (key.starts_with("Mouse") && !captured_) {
        if (key == kMouseLeft) {
            mouseIsFingerDown_ = true;
            Forward(InputEvent::FingerDown(kMouseFinger, mousePosition_));
        }
        return;
    }
    if (!IsEditingText())
        keysGoneDown_.insert(key);
    Forward(event);
    if (keysSuspended_)
        return;
    for (const Bindings::ButtonKeys& button : bindings.buttons) {
        if (std::ranges::count(button.keys, key) > 0 && (!listener || listener->KeyMayPress(button.name))) {
            Press(button.name);
            // Remembered so that KeyUp releases just what this key pressed, even if the focus has
            // changed since.
            held->second.push_back(button.name);
        }
    }
}

void InputSystem::KeyUp(const std::string& key) {
    // A press that began as a finger ends as one, even if the pointer has been captured meanwhile.
    if (key == kMouseLeft && std::exchange(mouseIsFingerDown_, false))
        Forward(InputEvent::FingerUp(kMouseFinger, mousePosition_));
    if (auto held = heldKeys_.extract(key))
        for (const std::string& button : held.mapped())
            Release(button);
}

void InputSystem::MouseMove(const InputEvent& event) {
    if (captured_) {
        // With perMouseCount (0.1, 0) and a move of (5, 3) counts, the axis gains 0.5.
        for (const Bindings::AxisKeys& axis : bindings.axes)
            AxisNamed(axis.name).nudge += Dot(axis.perMouseCount, event.delta);
        return;
    }
    mousePosition_ = event.position;
    if (mouseIsFingerDown_)
        Forward(InputEvent::FingerMove(kMouseFinger, mousePosition_));
    else if (!touchOnly)
        Forward(event);
}

void InputSystem::FeedKeyAxes() {
    if (keysSuspended_ || (heldKeys_.empty() && keysGoneDown_.empty()))
        return;
    const auto anyDown = [&](const std::vector<std::string>& keys) {
        // Also counts a key that is already up again, so a tap within one frame still moves the
        // axis.
        return std::ranges::any_of(keys, [&](const auto& key) { return heldKeys_.contains(key) || KeyWentDown(key); });
    };
    // Opposite keys cancel to 0, and two keys on the same side count as one.
    for (const Bindings::AxisKeys& keys : bindings.axes) {
        // A finger on the stick has the axis to itself.
        if (AxisState& axis = AxisNamed(keys.name); axis.steady == 0)
            axis.nudge += float(anyDown(keys.positive)) - float(anyDown(keys.negative));
    }
}

// A press and release within one frame leave presses at 0 but freshlyPressed set: held and
// wentDown are true for this frame, and wentUp for the next.
void InputSystem::Latch() {
    for (auto& [name, button] : buttons_) {
        const bool held = button.presses > 0 || button.freshlyPressed;
        button.wentDown = std::exchange(button.freshlyPressed, false);
        // Compares with the last frame's held, so it must come before held is overwritten.
        button.wentUp = button.held && !held;
        button.held = held;
    }
    for (auto& [name, axis] : axes_)
        axis.value = axis.steady + std::exchange(axis.nudge, 0.0f);
}

void InputSystem::Forward(const InputEvent& event, bool isKeyRepeat) {
    if (listener)
        listener->Handle(event, isKeyRepeat);
}

} // namespace Drevolt
