// Bends an arm or a leg to put its end on a point.
#pragma once

#include "engine/scene/object.h"

namespace Drevolt {

/// Turns `upper` and `lower` so that `end` comes as near to `target` as the limb allows, with the middle joint towards
/// `bendTowards`. Both points are in world space. On an animated limb, call it in `OnLateFrame`.
void Reach(Object& upper, Object& lower, const Object& end, Vec3 target, Vec3 bendTowards);

} // namespace Drevolt
