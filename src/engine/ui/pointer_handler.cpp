/*
 * Picks a control's tint, where disabled outranks pressed and pressed outranks highlighted, asking
 * the Interface service what is held or hovered.
 */
#include "engine/ui/pointer_handler.h"

#include "engine/ui/interface.h"

namespace Drevolt {

bool Control::IsPressed() const { return GetService<Interface>().IsHeld(*this); }

Color Control::Tint() const {
    if (!interactable)
        return colors.disabled;
    if (IsPressed())
        return colors.pressed;
    return GetService<Interface>().IsHovered(*this) ? colors.highlighted : colors.normal;
}

} // namespace Drevolt
