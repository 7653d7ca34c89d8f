// The bridge from the window's events to `Input`.
#pragma once

namespace Drevolt {

/// Call once before each frame, with a window open. Posts what has happened, asks the world to quit when the window
/// is closed, and keeps the pointer's capture and the on-screen keyboard in step with the interface.
void PumpSdlEvents();

} // namespace Drevolt
