// Paints the loaded scene from the air without a graphics card, so that the build needs no display.
#pragma once

#include "engine/render/texture.h"

namespace Drevolt {

/// Without perspective, looking from `from` towards `at` and showing `width` metres across. `sunlight` is the way that
/// the light travels.
Texture AerialPicture(Int2 size, Vec3 from, Vec3 at, float width, Vec3 sunlight);

} // namespace Drevolt
