// Bakes a map's three navigation graphs, its cover points and its picture for the menu.
#pragma once

#include "bake/bake_step.h"

namespace Drevolt {

BakeStep NavigationStep(const std::string& map);

} // namespace Drevolt
