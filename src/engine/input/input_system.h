// The service behind `Input`: it turns each frame's events into named buttons and axes, and hands fingers and typing
// to the interface.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/bindings.h"
#include "engine/input/input_event.h"
#include "engine/scene/world.h"

namespace Drevolt {

/// What the input layer needs of the interface.
class InputListener {
public:
    enum class Focus {
        Nothing, ///< no view to steer: keys feed their names, and the pointer is free
        View,    ///< a battle is being played
        Panel,   ///< a panel is over the battle, or the player is typing
    };

    virtual ~InputListener() = default;
    virtual Focus CurrentFocus() = 0;
    virtual bool IsEditingText() const = 0;
    virtual bool KeyMayPress(std::string_view button) = 0;
    /// Fingers (the free mouse is one), hovering, the wheel, text and keys going down.
    virtual void Handle(const InputEvent& event, bool isKeyRepeat) = 0;
};

class InputSystem final : public Service {
public:
    static constexpr int kMouseFinger = -1;

    struct ButtonState {
        int presses = 0;
        bool freshlyPressed = false; ///< since the frame began
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
    };
    struct AxisState {
        float steady = 0;
        float nudge = 0;
        float value = 0;
    };

    void Run(Phase phase) override;

    ButtonState& ButtonNamed(std::string_view name);
    AxisState& AxisNamed(std::string_view name);
    void Press(std::string_view button);
    void Release(std::string_view button);
    bool KeyWentDown(std::string_view key) const { return keysGoneDown_.contains(key); }
    bool IsPointerCaptured() const { return captured_; }
    bool IsEditingText() const { return listener && listener->IsEditingText(); }

    const Bindings bindings = Bindings::Load();
    std::vector<InputEvent> queue;
    InputListener* listener = nullptr;
    bool touchOnly = false;

private:
    void NoteDevice(const InputEvent& event);
    void RefreshFocus();
    void Handle(const InputEvent& event);
    void KeyDown(const InputEvent& event);
    void KeyUp(const std::string& key);
    void MouseMove(const InputEvent& event);
    void FeedKeyAxes();
    void Latch();
    void Forward(const InputEvent& event, bool isKeyRepeat = false);

    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, AxisState, std::less<>> axes_;
    std::map<std::string, std::vector<std::string>> heldKeys_; ///< each with the buttons that it holds
    std::set<std::string, std::less<>> keysGoneDown_;
    Vec2 mousePosition_;
    bool mouseIsFingerDown_ = false;
    bool keyboardInUse_ = false; ///< keys or the mouse were used last, not fingers
    bool keysSuspended_ = false;
    bool captured_ = false;
};

} // namespace Drevolt
