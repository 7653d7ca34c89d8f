// The battle's controls, dressed in the theme. While the pointer is captured the stick and the fire buttons fade, and
// the other buttons show their key.
#pragma once

#include "content/ui/kit.h"
#include "engine/ui/crosshair.h"
#include "engine/ui/touch_controls.h"

namespace Drevolt::Ui {

/// A round button whose object has the name of the `Input` button that it holds.
TouchButton& AddTouchButton(Parent parent, std::string button, Place place, std::string_view icon);
TouchButton& AddFireButton(Parent parent, std::string button, Place place);
/// A rectangular one with nothing on it, such as a pocket of the weapon bar. Its `image` is its plate.
TouchButton& AddTouchPlate(Parent parent, std::string button, Place place);
/// The round pause button, which the back key clicks too.
Button& AddPauseButton(Parent parent, std::string name, Place place);
TouchJoystick& AddJoystick(Parent parent, std::string name, Place place);
/// The pad that steers the view. Add it before the other controls, so that it lies beneath them.
TouchPad& AddLookPad(Parent parent, std::string name, Place place = Fill());

// The looks alone, for the screen on which the controls are laid out.
Image& AddTouchButtonFace(Parent parent, std::string name, Place place, std::string_view icon);
Image& AddJoystickFace(Parent parent, std::string name, Place place);

/// A child with a canvas of its own and the crosshair in its middle.
Crosshair& AddCrosshair(Parent parent, std::string name);

} // namespace Drevolt::Ui
