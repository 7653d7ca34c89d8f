/*
 * Puts events on SDL's own queue, has PumpSdlEvents take them off, and checks what a key, a click
 * and a quit lead to in Input, the interface and the world.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "support/interface_test.h"

namespace Drevolt {
namespace {

class SdlInputTest : public InterfaceTest {
protected:
    // SDL counts the users of a subsystem, so each start here needs the matching quit in the
    // destructor.
    SdlInputTest() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~SdlInputTest() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // The step comes after the pump because Input shows what has arrived once a frame has run.
    void Receive(SDL_Event event) {
        SDL_PushEvent(&event);
        PumpSdlEvents();
        Step();
    }
};

TEST_F(SdlInputTest, TheWindowsEventsReachKeysButtonsAndTheWorld) {
    Receive({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_RSHIFT}}});
    EXPECT_TRUE(Input::WentDown("Sprint"));

    // The window counts pixels from its top left.
    const int& clicks = Count(Ui::AddButton(canvas, "Go", Ui::At(Ui::kTopRight, {}, {150, 150}), "Go").clicked);
    Receive(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 1230, .y = 50}});
    Receive({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 1230, .y = 50}});
    EXPECT_EQ(clicks, 1);

    Receive({.type = SDL_QUIT});
    EXPECT_TRUE(world->QuitRequested());
}

} // namespace
} // namespace Drevolt
