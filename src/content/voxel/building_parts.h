// Draws a building's description (walls, windows, stairs, roofs...) as coloured boxes.
#pragma once

#include "content/voxel/building_design.h"

namespace Drevolt {

std::vector<Stroke> DrawBuilding(const Data& design);

} // namespace Drevolt
