// Drevolt: opens a window and plays.
#include <chrono>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/game.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/device.h"
#include "engine/platform/display.h"
#include "engine/platform/fatal_errors.h"

using namespace Drevolt;

namespace {

using Clock = std::chrono::steady_clock;

// Runs one frame per turn until the world asks to quit. Events are pumped before the step so that
// it sees the newest input, and the beat after `Present` reports a finished frame.
void Play(World& world) {
    auto lastFrame = Clock::now();
    FatalErrors::Beat(); // the first frame is watched too
    while (!world.QuitRequested()) {
        PumpSdlEvents();
        const auto now = Clock::now();
        // `exchange` hands back the previous frame's start and stores this one's, so a frame is
        // told the time from start to start: 16 ms gives 0.016. The first gets almost zero.
        world.Step(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count(), true);
        Display::Present();
        FatalErrors::Beat();
    }
}

} // namespace

int main(int argc, char** argv) {
    // Goes first, so that it is in place for whatever fails during the rest of the start.
    FatalErrors::Install();
    WorldConfig config{.seed = std::uint64_t(Clock::now().time_since_epoch().count()),
                       .repeatable = false,
                       .sound = true,
                       .dataFolder = Device::UserDataFolder(),
                       .systemLanguage = Device::UserLanguageCode()};
    WindowOptions window;
    GameOptions options;
    bool touchOnly = false;
    CLI::App app("Drevolt, a first-person war game against bots.");
    // An exception from `ParseScreenSize` isn't one of CLI11's own parse errors, so it gets past
    // `CLI11_PARSE` and ends in the `catch` below.
    app.add_option_function<std::string>(
        "--size", [&](const std::string& size) { window.size = ParseScreenSize(size); }, "Window size (1280x720)");
    app.add_flag("--fullscreen", window.fullscreen, "Fill the screen");
    app.add_flag("--touch", touchOnly, "Make the mouse a finger, and play with the on-screen controls");
    // The exclamation mark negates the flag: giving `--mute` sets `sound` to false.
    app.add_flag("!--mute", config.sound, "Play without sound");
    app.add_option("--language", config.systemLanguage, "Stand in for the system's language: en, zh, ja, ru or vi");
    app.add_option("--data", config.dataFolder, "Folder for progress and settings");
    app.add_option("--settings", config.settingsFile, "JSON file with the addresses of outside services");
    app.add_option("--tool", options.tool, "Start a developer's tool in place of the game: backup or math");

    try {
        // The macro returns from `main` after `--help` or a wrong option, before a window has been
        // opened.
        CLI11_PARSE(app, argc, argv);
        Display::OpenWindow(window);
        config.screenPixels = window.size;
        // Takes the finished configuration, so the options and the screen size have to be in it by
        // now. As a local of this block, the world is gone before `Display::Close` runs.
        World world(config);
        Input::SetTouchOnly(touchOnly);
        BootGame(options);
        Play(world);
    } catch (const std::exception& error) {
        FatalErrors::Stop(error);
    }
    Display::Close();
}
