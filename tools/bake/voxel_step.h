// Bakes each building of the kit, in each of its palettes, to a .vox file; and to a fragment file if it is pooled.
#pragma once

#include "bake/bake_step.h"

namespace Drevolt {

BakeStep VoxelStep();

} // namespace Drevolt
