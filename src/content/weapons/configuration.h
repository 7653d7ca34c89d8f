// Reads a weapon's tuning, sounds and muzzle flash from its record.
#pragma once

#include "combat/weapons/weapon.h"
#include "engine/data/data.h"

namespace Drevolt::Arsenal {

/// `ConfigureWeapon` for a record that already lies over its family. A `bulletAsset` that is set stays.
void ConfigureFrom(Weapon& weapon, const Data& record, Object& muzzle);
/// The figures alone, without sounds, effects or the projectile.
void ReadTuning(Weapon::Configuration& tuning, const Data& record);

} // namespace Drevolt::Arsenal
