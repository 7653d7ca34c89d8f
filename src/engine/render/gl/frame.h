// The way into the OpenGL side of the renderer. All of it needs an open display.
#pragma once

#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace Drevolt {

class Stage;
struct Overlay;

namespace Gl {

/// Cameras with a texture, then those of the screen, then the overlay.
Graphics::FrameCost DrawFrame(const Stage& stage, const Overlay& overlay);
Texture ReadScreen();
/// Call before the context goes. Whatever was uploaded is uploaded again for the next one.
void Shutdown();

} // namespace Gl
} // namespace Drevolt
