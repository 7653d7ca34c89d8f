// The window, or a stand-in for it that nobody sees. There is one for the whole process; it outlives worlds. Drawing
// a frame with no window open makes the stand-in, so a run that never draws never touches OpenGL.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/render/texture.h"

namespace Drevolt {

/// There is no display or no OpenGL, or a screenshot could not be written. The text is one line, fit for the user.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Drevolt";
    Int2 size{1280, 720};
    bool fullscreen = false;
};

namespace Display {

void OpenWindow(const WindowOptions& options);
void OpenOffscreen(); ///< does nothing when either kind is open
void Close();
bool HasWindow();

/// In the units of pointer events, which on a dense screen are not pixels. Zero without a window.
Int2 WindowSize();
void BeginFrame(); ///< called by the renderer
/// Shows the frame just drawn, waits until the next is due, and tells `Screen` the window's size.
void Present();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond); ///< 0 for no limit
void SetVerticalSync(bool on);
void KeepAwake(bool on);
std::string GpuName(); ///< empty while nothing is open
bool DrawsInSoftware();

/// Draws the world as it stands and reads the screen back.
Texture Capture();
void SaveScreenshot(const std::filesystem::path& pngFile);

} // namespace Display
} // namespace Drevolt
