// Bakes each map's three navigation graphs and its cover points.
#pragma once

#include "bake/bake_step.h"

namespace Drevolt {

BakeStep NavigationStep(const std::string& map);

} // namespace Drevolt
