/*
 * Answers which parts suit a weapon, are bought or are fitted, from two constant tables and the
 * stored preferences. Parts are told apart by address, so callers must pass references into those
 * tables, as Named and FittedIn return them, and not copies. Fit changes only what is stored and
 * Show only the models, so a new part needs both to be seen.
 */
#include "menus/shop/weapon_parts.h"

#include "core/progress.h"
#include "engine/platform/preferences.h"

namespace Drevolt::WeaponParts {

const Part* Named(std::string_view name) {
    if (const auto part = std::ranges::find(kAll, name, &Part::name); part != kAll.end())
        return &*part;
    const auto none = std::ranges::find(kNone, name, &Part::name);
    return none != kNone.end() ? &*none : nullptr;
}

bool IsOffered(const Part& part, const Weapon::Configuration& weapon) {
    if (part.model)
        return weapon.*part.model != nullptr;
    // Magazines, the other rounds and the empty choices suit every weapon.
    return part.name != "ArmorPiercingBullet" || weapon.CanBuyArmorPiercingBullet;
}

std::string BoughtKey(std::string_view part, std::string_view weapon) { return std::string(part).append(weapon); }

bool IsBought(std::string_view part, std::string_view weapon) {
    return Preferences::GetInt(BoughtKey(part, weapon)) == 1;
}

bool IsFitted(std::string_view part, std::string_view weapon) {
    return Preferences::GetInt(Progress::PartFittedKey(part, weapon)) == 1;
}

const Part& FittedIn(Slot slot, std::string_view weapon) {
    for (const Part& part : kAll)
        if (part.slot == slot && IsFitted(part.name, weapon))
            return part;
    return kNone[slot];
}

void Fit(const Part& part, std::string_view weapon) {
    // Fitting Expansion2 writes 0, 1 and 0 for the three magazines. An empty choice is not in
    // kAll, so it writes 0 for its whole slot.
    for (const Part& other : kAll)
        if (other.slot == part.slot)
            Preferences::SetInt(Progress::PartFittedKey(other.name, weapon), &other == &part);
}

void Show(const Part& part, const Weapon::Configuration& models) {
    for (const Part& other : kAll)
        if (other.slot == part.slot && other.model && models.*other.model)
            (models.*other.model)->SetActive(&other == &part);
    // The sights also stay up when the chosen optic has no model on this weapon.
    if (part.slot == kOptic && models.WithOutScope)
        models.WithOutScope->SetActive(!part.model || !(models.*part.model));
}

} // namespace Drevolt::WeaponParts
