// The service behind every canvas: it routes fingers and keys to controls, and draws. Game code has no need of it.
#pragma once

#include <map>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/scene/signal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/pointer_handler.h"

namespace Drevolt {

class InputField;
class TouchButton;
class TouchPad;
struct Overlay;

class Interface final : public Service, private InputListener {
public:
    Interface();
    ~Interface() override;

    void AddCanvas(Canvas& canvas) { canvases_.push_back(canvas); }
    void AddTouchButton(TouchButton& button);
    void AddTouchPad(TouchPad& pad);
    /// The enabled canvases, lowest first.
    std::vector<const Canvas*> ShownCanvases();
    /// Active, and on an enabled canvas.
    static bool IsShown(const Object& object);

    /// What a finger put down here would land on; null for nothing.
    Object* ObjectAt(Vec2 position);
    /// The handler that would get that finger.
    PointerHandler* HandlerAt(Vec2 position);
    /// A point at which a finger would reach the handler; none if it is hidden or covered.
    std::optional<Vec2> TouchPointOf(const PointerHandler& handler);

    bool IsHeld(const PointerHandler& handler) const;
    bool IsHovered(const PointerHandler& handler) const { return hovered_.Get() == &handler; }

    Ref<InputField> editing;
    Signal<> controlUsed; ///< the player clicked a button or a toggle

    void Run(Phase phase) override;

private:
    struct Finger {
        Ref<PointerHandler> handler;
        Vec2 start;
        Vec2 position;
    };

    Focus CurrentFocus() override;
    bool IsEditingText() const override { return editing != nullptr; }
    bool KeyMayPress(std::string_view button) override;
    void Handle(const InputEvent& event, bool isKeyRepeat) override;

    void FingerDown(int id, Vec2 position);
    void FingerMove(int id, Vec2 position);
    void FingerUp(int id, Vec2 position);
    /// Takes the finger from its handler without a click.
    void Cancel(int id, Finger& finger);
    void OfferToScrollView(int id, Finger& finger);
    void SwipeIn(const PointerEvent& event);
    void Wheel(Vec2 position, float notches);
    void KeyDown(const std::string& key, bool isRepeat);
    bool IsUnderPanel(const TouchPad& pad);
    void Paint(Overlay& overlay);

    InputSystem& input_;
    Refs<Canvas> canvases_;
    Refs<TouchButton> touchButtons_;
    Refs<TouchPad> touchPads_;
    std::map<int, Finger> fingers_;
    Ref<PointerHandler> hovered_;
    Atlas atlas_;
};

} // namespace Drevolt
