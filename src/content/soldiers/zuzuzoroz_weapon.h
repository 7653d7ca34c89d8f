// The weapon that is built into a ZuzuzoRoz.
#pragma once

#include "combat/weapons/weapon.h"
#include "engine/data/data.h"

namespace Drevolt {

/// `record` is the "weapon" of a kind in tuning/soldiers.json. It never runs out of spare rounds.
Weapon& AddBuiltInWeapon(Object& holder, Object& muzzle, const Data& record);

} // namespace Drevolt
