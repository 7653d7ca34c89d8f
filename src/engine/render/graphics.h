// How well the world is drawn, and what that costs.
#pragma once

#include "engine/math/math.h"

namespace Drevolt::Graphics {

inline constexpr int kHighestQuality = 3;

/// 0: neither shadows nor smooth edges. 1: shadows, and edges smoothed by a filter. 2: multisampled edges. 3: softer
/// shadows too.
int Quality();
void SetQuality(int level); ///< clamped

/// The pixels that the world is drawn with; it is stretched to the screen, and the interface drawn sharp over it.
Int2 RenderSize();
/// Zero for the screen's own size. When the window changes, the height is kept and the width follows its shape.
void SetRenderSize(Int2 pixels);

struct FrameCost {
    int triangles = 0; ///< over all passes
    int draws = 0;
};
FrameCost LastFrame();

} // namespace Drevolt::Graphics
