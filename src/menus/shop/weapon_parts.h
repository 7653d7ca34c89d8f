// The parts that a weapon can carry in its four slots, and what the player has bought and fitted. A part is known by
// its name alone, and is bought for one weapon at a time.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "combat/weapons/weapon.h"

namespace Drevolt::WeaponParts {

enum Slot { kOptic, kMuzzle, kMagazine, kRounds, kSlots };

struct Part {
    std::string_view name;
    Slot slot;
    Ref<Object> Weapon::Configuration::*model = nullptr; ///< null for a part that is not seen on the gun
    int expansion = -1;                                  ///< a magazine's index in `ExpansionLevel`
};

/// Should several parts of a slot be stored as fitted, the first of them here counts.
inline constexpr std::array<Part, 14> kAll{{
    {"Binocular", kOptic, &Weapon::Configuration::Binocular},
    {"Scope8x", kOptic, &Weapon::Configuration::Scope8x},
    {"HolographicScope", kOptic, &Weapon::Configuration::HolographicScope},
    {"RedDotScope", kOptic, &Weapon::Configuration::RedDotScope},
    {"SniperScope", kOptic, &Weapon::Configuration::SniperScope},
    {"FlameDamper", kMuzzle, &Weapon::Configuration::FlameDamper},
    {"Silencer", kMuzzle, &Weapon::Configuration::Silencer},
    {"Compensator", kMuzzle, &Weapon::Configuration::Compensator},
    {.name = "Expansion1", .slot = kMagazine, .expansion = 0},
    {.name = "Expansion2", .slot = kMagazine, .expansion = 1},
    {.name = "Expansion3", .slot = kMagazine, .expansion = 2},
    {"TracerBullet", kRounds},
    {"ArmorPiercingBullet", kRounds},
    {"HighSpeedBullet", kRounds},
}};
/// The choices that empty a slot. They are always owned, and never stored as fitted.
inline constexpr std::array<Part, kSlots> kNone{
    {{"None1", kOptic}, {"None2", kMuzzle}, {"None3", kMagazine}, {"None4", kRounds}}};

/// A part or an empty choice; null for any other name.
const Part* Named(std::string_view name);
inline bool IsNone(const Part& part) { return &part == &kNone[part.slot]; }
bool IsOffered(const Part& part, const Weapon::Configuration& weapon);

std::string BoughtKey(std::string_view part, std::string_view weapon);
bool IsBought(std::string_view part, std::string_view weapon);
bool IsFitted(std::string_view part, std::string_view weapon);
/// The slot's empty choice when nothing is.
const Part& FittedIn(Slot slot, std::string_view weapon);
/// In place of whatever its slot holds.
void Fit(const Part& part, std::string_view weapon);

/// Shows the part alone of its slot's models. The iron sights are up whenever no optic is.
void Show(const Part& part, const Weapon::Configuration& models);

} // namespace Drevolt::WeaponParts
