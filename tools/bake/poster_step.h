// The picture and the GIF that the game's own server promotes, made from the maps' previews.
#pragma once

#include "bake/bake_step.h"

namespace Drevolt {

/// After the steps that bake the previews.
BakeStep PosterStep(const std::vector<BakeStep>& mapSteps);

} // namespace Drevolt
