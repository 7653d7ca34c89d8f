// The base of everything that answers a finger or the mouse's pointer.
#pragma once

#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace Drevolt {

struct PointerEvent {
    int finger = 0;
    Vec2 position; ///< logical screen coordinates
    Vec2 delta;    ///< since this finger's last event
};

/// Its rect is its touch area. It has one finger at a time, from going down on it until that is lifted, wherever.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    /// Also called when it loses its finger: it was hidden, or a scroll view took over.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, when the finger was lifted on it.
    virtual void OnClick() {}

    /// Whether a drag that starts on it is left to the scroll view around it.
    virtual bool YieldsToScrolling() const { return false; }
    /// One of the controls that a battle is played with, as opposed to a panel that covers them.
    virtual bool IsTouchControl() const { return false; }
};

/// Tints that multiply the colour of a control's `target`.
struct StateColors {
    Color normal;
    Color highlighted{1.14f, 1.14f, 1.14f}; ///< under the mouse's pointer
    Color pressed{0.76f, 0.76f, 0.76f};
    Color disabled{0.85f, 0.85f, 0.85f};
};

/// A handler that shows its state and can be switched off.
class Control : public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> target; ///< on this object or under it
    StateColors colors;
    float disabledOpacity = 0.45f; ///< of the whole control
    float pressedScale = 1;        ///< of the whole control, for the eye only

    virtual bool IsPressed() const;
    Color Tint() const;
};

} // namespace Drevolt
