#include "engine/platform/display.h"

#include <chrono>
#include <new>
#include <cstdio>
#include <thread>
#include <utility>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>
#if defined(__linux__) && !defined(__ANDROID__)
#include <X11/Xlib.h>
#endif

#include "engine/platform/fatal_errors.h"
#include "engine/render/gl/frame.h"
#include "engine/render/image_file.h"
#include "engine/render/stage.h"
#include "engine/scene/screen.h"

namespace Drevolt::Display {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Int2 kSmallestWindow{480, 270};
constexpr std::string_view kOffscreenDriver = "offscreen";

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visible = false;
    bool drawsInSoftware = false;
    bool frameHeldBack = false;
    int frameRate = 60;
    Clock::time_point frameDue;
} state;

/// The addresses that a software graphics library takes as it loads.
constexpr std::size_t kGraphicsLibrary = 256 << 20;

[[noreturn]] void Fail(std::string_view what) {
    const std::string reason = SDL_GetError();
    Close();
    if (FatalErrors::MemoryRunsShort(kGraphicsLibrary)) // the library fails in its own words when it cannot load
        throw std::bad_alloc();
    throw DisplayError(fmt::format("{} ({})", what, reason));
}

#if defined(__linux__) && !defined(__ANDROID__)
/// An X server's refusal that nobody waits for would end the program with the X library's own lines; this says it in
/// the game's one line instead. The window library catches the refusals that it expects with a handler of its own.
int OnRefusal(::Display* display, XErrorEvent* refusal) {
    // A graphics library that cannot load leaves the display server requests that it cannot grant.
    if (FatalErrors::MemoryRunsShort(kGraphicsLibrary))
        FatalErrors::Stop(std::bad_alloc());
    char reason[128] = "";
    XGetErrorText(display, refusal->error_code, reason, sizeof reason);
    char line[256];
    std::snprintf(line, sizeof line, "Cannot draw: the display refused a request (%s; request %d.%d)", reason,
                  refusal->request_code, refusal->minor_code);
    FatalErrors::Stop(line);
}
#endif

void StartVideo(std::string_view failure) {
    // Leave Ctrl-C and kill to end the program, even one that polls no events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail(failure);
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
        XSetErrorHandler(OnRefusal);
#endif
}

void MakeContext(const WindowOptions& options, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the world is drawn in a buffer of its own
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.size.x, options.size.y, flags | SDL_WINDOW_OPENGL);
    state.context = state.window ? SDL_GL_CreateContext(state.window) : nullptr;
    if (!state.context)
        Fail("Cannot draw: OpenGL ES 3.0 is not available");
    state.drawsInSoftware = GpuName().starts_with("llvmpipe");
}

void FollowWindowSize() {
    Int2 pixels;
    SDL_GL_GetDrawableSize(state.window, &pixels.x, &pixels.y);
    if (World::Exists() && pixels.x > 0 && pixels.y > 0 && pixels != Screen::Pixels())
        Screen::SetPixels(pixels);
}

/// False when the frame is late. Lost time is not made up for.
bool ScheduleNextFrame() {
    const auto now = Clock::now();
    if (state.frameRate > 0)
        state.frameDue += std::chrono::nanoseconds(std::chrono::seconds(1)) / state.frameRate;
    state.frameDue = std::max(state.frameDue, now);
    return state.frameDue > now;
}

/// Merely trying Wayland where it cannot be prints a complaint of its own.
void RuleOutAbsentWayland() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
}

} // namespace

void OpenWindow(const WindowOptions& options) {
    constexpr std::string_view kNoDisplay = "Cannot open a window: there is no display";
    Close();
    RuleOutAbsentWayland();
    StartVideo(kNoDisplay);
    // With no display the library falls back on a driver that shows nothing, which will do only if it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == kOffscreenDriver || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("neither X11 nor Wayland answers");
        Fail(kNoDisplay);
    }
    MakeContext(options, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    state.visible = true;
    SDL_SetWindowMinimumSize(state.window, kSmallestWindow.x, kSmallestWindow.y);
    SetVerticalSync(true);
    FollowWindowSize();
}

void OpenOffscreen() {
    if (state.context)
        return;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver.data(), SDL_HINT_OVERRIDE);
    StartVideo("Cannot draw without a display");
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    MakeContext({.size = {16, 16}}, SDL_WINDOW_HIDDEN);
}

void Close() {
    if (state.context) {
        Gl::Shutdown();
        SDL_GL_DeleteContext(state.context);
    }
    if (state.window)
        SDL_DestroyWindow(state.window);
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state = {.frameRate = state.frameRate};
}

bool HasWindow() { return state.visible; }

Int2 WindowSize() {
    Int2 size;
    if (state.visible)
        SDL_GetWindowSize(state.window, &size.x, &size.y);
    return size;
}

void BeginFrame() {
    OpenOffscreen();
    if (std::exchange(state.frameHeldBack, false))
        SDL_GL_SwapWindow(state.window);
}

void Present() {
    if (!state.visible)
        return;
    // A software driver's swap waits for its threads to fill in the pixels. When time is short the game's next frame
    // runs meanwhile, and the swap comes just before that one is drawn.
    state.frameHeldBack = !ScheduleNextFrame() && state.drawsInSoftware && !state.frameHeldBack;
    if (state.frameHeldBack)
        glFlush();
    else
        SDL_GL_SwapWindow(state.window);
    std::this_thread::sleep_until(state.frameDue);
    FollowWindowSize();
}

int TargetFrameRate() { return state.frameRate; }
void SetTargetFrameRate(int framesPerSecond) { state.frameRate = framesPerSecond; }

void SetVerticalSync(bool on) {
    if (state.visible)
        SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void KeepAwake(bool on) {
    if (state.visible)
        on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

std::string GpuName() { return state.context ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : ""; }

bool DrawsInSoftware() { return state.drawsInSoftware; }

Texture Capture() {
    GetService<Stage>(); // an empty world has none yet
    World::Current().Draw();
    return Gl::ReadScreen();
}

void SaveScreenshot(const std::filesystem::path& pngFile) {
    if (!SavePng(Capture(), pngFile))
        throw DisplayError(fmt::format("Cannot write {}", pngFile.string()));
}

} // namespace Drevolt::Display
