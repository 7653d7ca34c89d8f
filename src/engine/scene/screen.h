// The size of the screen. Screen coordinates start bottom left and are logical: the screen is the smallest rectangle
// of its own shape that holds 1920 x 1080, whatever its size in pixels.
#pragma once

#include "engine/math/math.h"

namespace Drevolt::Screen {

inline constexpr Vec2 kDesignSize{1920, 1080};

Int2 Pixels();
void SetPixels(Int2 pixels); ///< by the display, when the window changes
Vec2 Size();
float PixelsPerUnit();

} // namespace Drevolt::Screen
