// The arsenal, built from the records in assets/weapons/. docs/weapons.md explains them.
#pragma once

#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_catalogues.h"
#include "engine/data/data.h"

namespace Drevolt {

/// Adds the templates "Weapon/<name>", "Projectile/<name>" and "Effect/<name>". Nothing is built yet.
void RegisterWeapons();
/// One entry for each item, in the order of the shop's indices.
void FillCatalogue(WeaponCatalogues& catalogue);

/// Gives any weapon its tuning, projectile and sounds, and hangs its flash on `muzzle`. The record may be "like" a
/// family ("rifle", "machine_gun", "launcher"...), and its "projectile" is a name, or a record that is "like" one.
void ConfigureWeapon(Weapon& weapon, const Data& record, Object& muzzle);

/// Puts an item's bare model on `object`. Each attachment that it takes is an inactive child named like the part
/// ("Silencer"), and its iron sights are the child "WithOutScope".
void AddWeaponDisplay(Object& object, std::string_view name);
/// Of any of the fourteen parts.
Sprite PartPicture(std::string_view part);

} // namespace Drevolt
