/*
 * Drains SDL's event queue once a frame and turns what it finds into `Input` events, a quit
 * request or a change of foreground state. `PumpSdlEvents` first brings SDL's mouse and text modes
 * in line with the interface, then hands each event to `Translate`, which picks the helper that
 * posts it. Positions leave here in screen units with y up, whereas SDL counts y down from the
 * top. Nothing is stored between calls: the modes are read back from SDL itself.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/device.h"
#include "engine/scene/screen.h"

namespace Drevolt {
namespace {

// Presses and releases both take their names from here, so the two match. Left and right modifiers
// share one name, and the keypad's Enter counts as Return.
std::string KeyName(SDL_Scancode key) {
    switch (key) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return "Shift";
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return "Ctrl";
    case SDL_SCANCODE_KP_ENTER: return "Return";
    case SDL_SCANCODE_AC_BACK: return std::string(Input::kBackKey);
    default: return SDL_GetScancodeName(key);
    }
}

/// From shares of the window, measured from its top left.
Vec2 ToScreen(float x, float y) { return Vec2{x, 1 - y} * Screen::Size(); }

// SDL gives mouse positions in window units, which differ from pixels on a high-density display,
// so the window's own size is the divisor. The half aims at the middle of a unit: in a window 100
// wide, x runs from 0.005 to 0.995. An unknown window falls back to the screen's pixels.
Vec2 MouseToScreen(Uint32 windowId, int x, int y) {
    Int2 size = Screen::Pixels();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &size.x, &size.y);
    return ToScreen((x + 0.5f) / size.x, (y + 0.5f) / size.y);
}

void PostFinger(const SDL_TouchFingerEvent& event, InputEvent (*make)(int, Vec2)) {
    // A laptop's track pad reports fingers too, but they are not on the screen.
    if (event.touchId != SDL_MOUSE_TOUCHID && SDL_GetTouchDeviceType(event.touchId) == SDL_TOUCH_DEVICE_DIRECT)
        Input::Post(make(int(event.fingerId & INT32_MAX), ToScreen(event.x, event.y)));
}

void PostMouseButton(const SDL_MouseButtonEvent& event) {
    // SDL also makes mouse events out of touches. The finger has been posted already, so a tap
    // would count twice.
    if (event.which == SDL_TOUCH_MOUSEID || (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT))
        return;
    const char* key = event.button == SDL_BUTTON_LEFT ? "MouseLeft" : "MouseRight";
    // The move goes first, so that the press or release happens where the pointer is now; its
    // travel is zero.
    Input::Post(InputEvent::MouseMove(MouseToScreen(event.windowID, event.x, event.y), {}));
    Input::Post(event.state == SDL_PRESSED ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
}

void PostKeyDown(const SDL_Keysym& key) {
    // The paste test uses the key's symbol, which follows the keyboard layout, while names come
    // from scancodes. Outside text input, Ctrl+V is an ordinary key.
    if (key.sym == SDLK_v && (key.mod & KMOD_CTRL) && SDL_IsTextInputActive()) {
        char* pasted = SDL_GetClipboardText();
        Input::Post(InputEvent::Typed(pasted));
        SDL_free(pasted);
    } else {
        Input::Post(InputEvent::KeyDown(KeyName(key.scancode)));
    }
}

void Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: World::Current().RequestQuit(); break;
    case SDL_KEYDOWN: PostKeyDown(event.key.keysym); break;
    case SDL_KEYUP: Input::Post(InputEvent::KeyUp(KeyName(event.key.keysym.scancode))); break;
    case SDL_TEXTINPUT: Input::Post(InputEvent::Typed(event.text.text)); break;
    case SDL_FINGERDOWN: PostFinger(event.tfinger, InputEvent::FingerDown); break;
    case SDL_FINGERMOTION: PostFinger(event.tfinger, InputEvent::FingerMove); break;
    case SDL_FINGERUP: PostFinger(event.tfinger, InputEvent::FingerUp); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: PostMouseButton(event.button); break;
    case SDL_MOUSEWHEEL: Input::Post(InputEvent::Wheel(event.wheel.preciseY)); break;
    case SDL_MOUSEMOTION:
        // The travel's y is negated to point up: a yrel of -5 becomes 5.
        if (const SDL_MouseMotionEvent& motion = event.motion; motion.which != SDL_TOUCH_MOUSEID)
            Input::Post(InputEvent::MouseMove(MouseToScreen(motion.windowID, motion.x, motion.y),
                                              Vec2(motion.xrel, -motion.yrel)));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Input::Post({.kind = InputEvent::Kind::FocusLost});
        else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_RESTORED)
            Device::Current().SetForeground(event.window.event == SDL_WINDOWEVENT_RESTORED);
        break;
    default: break;
    }
}

void FollowInterface(const InputSystem& input) {
    // SDL is called only when its mode differs from the wanted one, not every frame.
    if (input.IsPointerCaptured() != bool(SDL_GetRelativeMouseMode()))
        SDL_SetRelativeMouseMode(SDL_bool(input.IsPointerCaptured()));
    if (input.IsEditingText() && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!input.IsEditingText() && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

} // namespace

void PumpSdlEvents() {
    FollowInterface(GetService<InputSystem>());
    for (SDL_Event event; SDL_PollEvent(&event);)
        Translate(event);
}

} // namespace Drevolt
