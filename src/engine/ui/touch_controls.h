// The controls that a battle is played with. Each feeds named buttons or axes of `Input`, and each has its own finger.
#pragma once

#include <string>

#include "engine/scene/signal.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"

namespace Drevolt {

/// Holds a named button down. The button's key works only while a `TouchButton` of that name could be touched (or
/// when there is none at all), so hiding one takes its action from the keyboard too.
class TouchButton final : public Control {
public:
    explicit TouchButton(std::string buttonName);

    // By a finger or by the key.
    Signal<> pressed;
    Signal<> released;
    Ref<Image> image; ///< its icon, which is also the `target` of its colours

    const std::string& ButtonName() const { return buttonName_; }
    /// The tint at rest and while pressed.
    void SetColor(Color tint) { colors.normal = colors.highlighted = colors.pressed = tint; }
    void SetSprite(Sprite sprite) { image->sprite = std::move(sprite); }

    bool IsPressed() const override { return down_; }
    bool IsTouchControl() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnFrame() override;
    void OnDisable() override;
    void SetTouched(bool touched);
    void SetDown(bool down);

    std::string buttonName_;
    bool touched_ = false;
    bool down_ = false;
};

/// A stick whose two axes reach 1 at the edge of its rect.
class TouchJoystick final : public PointerHandler {
public:
    std::string xAxis = "Horizontal";
    std::string yAxis = "Vertical";
    float deadZone = 0.12f; ///< share of the reach
    Ref<RectTransform> thumb;
    /// A finger has begun to move the stick. Keys count as a new move whenever they stop pushing forward or start
    /// without doing so; a run that is held with the forward key is one move.
    Signal<> moveStarted;

    bool IsTouchControl() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { LetGo(); }

private:
    void OnFrame() override;
    void OnDisable() override { LetGo(); }
    void Tilt(Vec2 tilt);
    void LetGo();

    bool touched_ = false;
    bool moving_ = false;
    Vec2 lastKeys_;
};

/// An area whose two axes tell how far a finger moved over it in this frame.
class TouchPad final : public PointerHandler {
public:
    std::string xAxis = "Mouse X";
    std::string yAxis = "Mouse Y";
    float sensitivity = 0.25f; ///< axis value for each screen unit
    /// A finger that holds a `TouchButton` also swipes while it is over the pad.
    bool swipeIn = false;
    /// This is the pad that the player looks around with. While no panel covers its middle, the pointer is captured;
    /// while it is covered or hidden, keys press no buttons and feed no axes.
    bool steersView = false;

    Signal<> touchStarted;
    Signal<> touchEnded;

    bool IsDragged() const { return dragged_; } ///< a finger has moved on it, and is still down
    bool IsTouchControl() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { touchStarted.Emit(); }
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnCreate() override;

    bool dragged_ = false;
};

} // namespace Drevolt
