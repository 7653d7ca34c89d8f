// The soldier's animation graph. Its strides are worked out from pace and period, so that a foot on the ground moves
// back exactly as fast as the body moves on.
#pragma once

#include "engine/animation/animation_design.h"

namespace Drevolt {

/// animations/soldier.json with the gaits of tuning/soldiers.json filled in.
const AnimationDesign& SoldierDesign();
std::shared_ptr<const AnimationGraph> SoldierGraph();

} // namespace Drevolt
