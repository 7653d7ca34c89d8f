// The loadout sets as they are stored: five that the menu edits, and the custom one that is edited in battle. A slot is
// the name of a catalogue entry under "UserSets<set><slot>"; a name that the catalogue lacks loads as an empty slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/weapons/weapon_catalogues.h"

namespace Drevolt::LoadoutSets {

using Set = WeaponCatalogues::MultiPack;
using Entry = WeaponCatalogues::Entry;

inline constexpr int kMenuSets = 5;
inline constexpr int kCustomSet = 5; ///< its index
inline constexpr int kBattleSets = 6;

enum Slot { kPrimary, kSecondary, kGear1, kGear2, kGear3, kSlots };

// What a menu set holds on the first run. A member's name is stored with its underscores as hyphens, or as full stops
// for gear: AK_47 is stored "AK-47", N_V "N.V". None and None2 name no item, and so load as empty slots.
// clang-format off
enum class PreSetPrimaryWeapon : std::int32_t {
    None, M3A1, None2, SCAR, M249, SVD, BARRETT, GATLING, AGRAM, P90, BOW, TAC_50, MP5, AK_47, M416, VECTOR, M133, UZI,
    SAWED, MGL, S_40_GL, UMP45
};
enum class PreSetSecondaryWeapon : std::int32_t { None, REVOLVER, M2000, HKP7, M9, GLOCK17 };
enum class PreSetGear : std::int32_t {
    None, FLAME, RPG, MOLOTOV, SABRE, SHIELD, C4, FRAG, M84, CAISSON, EPI, N_V, AXE, FGM, SMOKE, GUSTAF
};
// clang-format on

struct PreSet {
    std::string PreSetName; ///< its name is the text of "Menu/" and this
    PreSetPrimaryWeapon PrimaryWeapon = PreSetPrimaryWeapon::None;
    PreSetSecondaryWeapon SecondaryWeapon = PreSetSecondaryWeapon::None;
    PreSetGear Gear1 = PreSetGear::None, Gear2 = PreSetGear::None, Gear3 = PreSetGear::None;

    /// What each slot stores.
    std::array<std::string, kSlots> StoredNames() const;
};

/// The presets of assets/loadouts.json, one for each menu set.
const std::vector<PreSet>& AuthoredPresets();

/// What every load of the menu does, whichever screens are opened: grants the free weapons, writes the presets on the
/// first run, and takes out of the menu's sets what the player no longer holds.
void PrepareForMenu();
void InitFreeWeapon();
void InitPreSets();
void DropWeaponsNoLongerHeld();
/// Rewrites a menu set, name included, from a preset.
void WritePreset(int index, const PreSet& preset);

/// Without its name.
Set Load(int index);
/// With its name; the custom set also gets a rifle if it has no primary.
Set LoadForBattle(int index);
void StoreSlot(int index, int slot, const std::string& weaponName);
std::string NameKey(int index);
/// The set's name for the screen: the custom set's is translated, and a player's own text is safe from tags.
std::string ShownName(const Set& set);

std::string OwnedKey(const std::string& weaponName);
std::string TrialKey(const std::string& weaponName);
bool IsUnlocked(const std::string& weaponName); ///< owned, or on trial
/// A trial lasts for one battle: this ends those of the set's weapons, which stay in it until the menu loads.
void UseUpTrials(const Set& set);

/// Whether it takes the room of two gear slots.
bool IsLargeEntry(const Entry& entry);
/// The first gear slot that is drawn wide; `kSlots` for none.
int WideGearSlot(const Set& set);
/// Empties, in memory and in storage, the gear slot that a large item crowds out. Gives that slot, or `kSlots`.
int MakeRoomForLargeGear(Set& set, int index);
/// Puts an item into the slot named "primary", "secondary" or "gear1" to "gear3". Large gear always ends in the second
/// gear slot, with the third empty. Nothing is stored.
void Place(Set& set, std::string_view slotName, const Entry& item);

} // namespace Drevolt::LoadoutSets
