/*
 * Gives a canvas its missing `RectTransform` before registering it, and scales a fader's opacity
 * by whether the pointer is captured.
 */
#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/ui/interface.h"

namespace Drevolt {

void Canvas::OnCreate() {
    if (!Get<RectTransform>())
        Self().Add<RectTransform>();
    GetService<Interface>().AddCanvas(*this);
}

float Fader::Opacity() const { return opacity * (Input::IsPointerCaptured() ? withKeyboard : withPointer); }

} // namespace Drevolt
