/*
 * Keeps the loadout sets in the preferences, one key for each slot, and turns the stored names
 * into catalogue entries on loading. PrepareForMenu brings storage up to date; after it, Load and
 * LoadForBattle build sets in memory. Changes to such a set last only if StoreSlot is called for
 * them: MakeRoomForLargeGear does so itself, Place does not.
 */
#include "menus/loadout/loadout_sets.h"

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "engine/ui/label.h"
#include "engine/ui/text/fonts.h"

namespace Drevolt::LoadoutSets {
namespace {

using WeaponType = WeaponCatalogues::WeaponType;

// Indexed by Slot and part of the stored keys, such as "UserSets2Gear1"; a changed word would
// leave the saved slots unread.
constexpr std::array kSlotWords{"Primary", "Secondary", "Gear1", "Gear2", "Gear3"};
constexpr std::array<std::string_view, kSlots> kSlotNames{"primary", "secondary", "gear1", "gear2", "gear3"};
constexpr const char* kCustomSetName = "自定义套装";
constexpr const char* kCustomSetRifle = "AK-47";
constexpr const char* kPresetsWritten = "InitSets";

Data Authored() { return Assets::Json("loadouts.json"); }
std::string SlotKey(int index, int slot) { return fmt::format("UserSets{}{}", index, kSlotWords.at(slot)); }

Entry EntryNamed(const std::string& name) { return name.empty() ? nullptr : WeaponCatalogues::EntryNamed(name); }

// A name's position is its enum value, in this list and the two below. The assertions check only
// the length against the last member, so the order has to be kept by hand.
constexpr std::array<std::string_view, 22> kPrimaryWeapons{
    "None",   "M3A1", "None2", "SCAR", "M249",   "SVD",  "BARRETT", "GATLING", "AGRAM", "P90",     "BOW",
    "TAC_50", "MP5",  "AK_47", "M416", "VECTOR", "M133", "UZI",     "SAWED",   "MGL",   "S_40_GL", "UMP45"};
constexpr std::array<std::string_view, 6> kSecondaryWeapons{"None", "REVOLVER", "M2000", "HKP7", "M9", "GLOCK17"};
constexpr std::array<std::string_view, 16> kGear{"None", "FLAME", "RPG",   "MOLOTOV", "SABRE", "SHIELD",
                                                 "C4",   "FRAG",  "M84",   "CAISSON", "EPI",   "N_V",
                                                 "AXE",  "FGM",   "SMOKE", "GUSTAF"};

// The lists' names, in their order.
static_assert(kPrimaryWeapons.size() == std::size_t(PreSetPrimaryWeapon::UMP45) + 1);
static_assert(kSecondaryWeapons.size() == std::size_t(PreSetSecondaryWeapon::GLOCK17) + 1);
static_assert(kGear.size() == std::size_t(PreSetGear::GUSTAF) + 1);

template <class Member, std::size_t kCount>
Member MemberNamed(const Data& value, const std::array<std::string_view, kCount>& names) {
    const auto found = std::ranges::find(names, value.String());
    if (found == names.end())
        value.Fail("is no member of its list");
    return Member(found - names.begin());
}

// Works on a copy of the listed name: S_40_GL with '-' gives "S-40-GL".
template <class Member, std::size_t kCount>
std::string StoredName(Member member, const std::array<std::string_view, kCount>& names, char forUnderscore) {
    std::string name(names.at(std::size_t(member)));
    std::ranges::replace(name, '_', forUnderscore);
    return name;
}

} // namespace

std::string NameKey(int index) { return fmt::format("UserSets{}Name", index); }
std::string OwnedKey(const std::string& weaponName) { return "weaponUnlockState" + weaponName; }
std::string TrialKey(const std::string& weaponName) { return "weaponUnlockTrialsState" + weaponName; }

bool IsUnlocked(const std::string& weaponName) {
    // Ownership is exactly 1, while any positive trial value counts.
    return Preferences::GetInt(OwnedKey(weaponName)) == 1 || Preferences::GetInt(TrialKey(weaponName)) > 0;
}

// The order matters. Free weapons are granted before the last step checks what is held, or it
// would take them out of the presets just written. A preset weapon that is neither free, owned nor
// on trial is emptied in this same pass.
void PrepareForMenu() {
    InitFreeWeapon();
    InitPreSets();
    DropWeaponsNoLongerHeld();
}

// Runs on every menu load, so a weapon newly added to the free list also reaches players who have
// saved sets.
void InitFreeWeapon() {
    for (const std::string& name : Authored()["free"].List<std::string>())
        Preferences::SetInt(OwnedKey(name), 1);
}

std::array<std::string, kSlots> PreSet::StoredNames() const {
    return {StoredName(PrimaryWeapon, kPrimaryWeapons, '-'), StoredName(SecondaryWeapon, kSecondaryWeapons, '-'),
            StoredName(Gear1, kGear, '.'), StoredName(Gear2, kGear, '.'), StoredName(Gear3, kGear, '.')};
}

const std::vector<PreSet>& AuthoredPresets() {
    // Read and checked once, on the first call; later calls share the same list.
    static const std::vector<PreSet> presets = [] {
        std::vector<PreSet> read;
        for (const Data& row : Authored()["MyPreSet"].Items()) {
            row.AllowOnly({"PreSetName", "PrimaryWeapon", "SecondaryWeapon", "Gear1", "Gear2", "Gear3"});
            read.push_back({row["PreSetName"].String(),
                            MemberNamed<PreSetPrimaryWeapon>(row["PrimaryWeapon"], kPrimaryWeapons),
                            MemberNamed<PreSetSecondaryWeapon>(row["SecondaryWeapon"], kSecondaryWeapons),
                            MemberNamed<PreSetGear>(row["Gear1"], kGear), MemberNamed<PreSetGear>(row["Gear2"], kGear),
                            MemberNamed<PreSetGear>(row["Gear3"], kGear)});
        }
        // InitPreSets indexes the list up to kMenuSets - 1. Further presets are allowed.
        if (read.size() < std::size_t(kMenuSets))
            Authored()["MyPreSet"].Fail("needs a preset for each menu set");
        return read;
    }();
    return presets;
}

void InitPreSets() {
    if (Preferences::GetInt(kPresetsWritten) != 0)
        return;
    for (int index = 0; index < kMenuSets; ++index)
        WritePreset(index, AuthoredPresets()[index]);
    // Written last, so a first run that is broken off writes all the presets again.
    Preferences::SetInt(kPresetsWritten, 1);
}

void WritePreset(int index, const PreSet& preset) {
    const std::array<std::string, kSlots> names = preset.StoredNames();
    for (int slot = 0; slot < kSlots; ++slot)
        StoreSlot(index, slot, names[slot]);
    // The name is stored as translated at this moment, so a later change of language does not
    // alter it.
    Preferences::SetString(NameKey(index), Texts::Get("Menu/" + preset.PreSetName));
}

void DropWeaponsNoLongerHeld() {
    // Stops before kCustomSet, whose slots are left as they are.
    for (int index = 0; index < kMenuSets; ++index) {
        const Set set = Load(index);
        for (int slot = 0; slot < kSlots; ++slot) {
            if (const Entry& entry = set.Pocket(slot); entry && !IsUnlocked(entry->name)) {
                StoreSlot(index, slot, "");
                Log::Info("试用完毕,卸载" + entry->name);
            }
        }
    }
}

// Only the trial's count is cleared. The slots keep their names until DropWeaponsNoLongerHeld
// finds them locked.
void UseUpTrials(const Set& set) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (const Entry& entry = set.Pocket(slot); entry && entry->isTrial) {
            Preferences::SetInt(TrialKey(entry->name), 0);
            Log::Info("试用" + entry->name);
        }
    }
}

Set Load(int index) {
    Set set;
    for (int slot = 0; slot < kSlots; ++slot)
        set.Pocket(slot) = EntryNamed(Preferences::GetString(SlotKey(index, slot)));
    return set;
}

Set LoadForBattle(int index) {
    Set set = Load(index);
    set.SetsName = index == kCustomSet ? kCustomSetName : Fonts::Showable(Preferences::GetString(NameKey(index)));
    // The rifle is put in the returned set only; the stored slot stays empty.
    if (index == kCustomSet && !set.primary)
        set.primary = EntryNamed(kCustomSetRifle);
    return set;
}

void StoreSlot(int index, int slot, const std::string& weaponName) {
    Preferences::SetString(SlotKey(index, slot), weaponName);
}

std::string ShownName(const Set& set) {
    return set.SetsName == kCustomSetName ? Texts::Get("Battle/CustomSet") : Label::Literal(set.SetsName);
}

// Primary weapons count as large too. An empty slot does not.
bool IsLargeEntry(const Entry& entry) {
    return entry && (entry->type == WeaponType::Primary || entry->type == WeaponType::LargeGear);
}

int WideGearSlot(const Set& set) {
    int slot = kGear1;
    while (slot < kSlots && !(set.Pocket(slot) && set.Pocket(slot)->type == WeaponType::LargeGear))
        ++slot;
    return slot;
}

int MakeRoomForLargeGear(Set& set, int index) {
    if (!IsLargeEntry(set.gear1) && !IsLargeEntry(set.gear2) && !IsLargeEntry(set.gear3))
        return kSlots;
    // A large item in the first gear slot empties the third and leaves the second alone; one in
    // the second or third empties the first.
    const int crowdedOut = IsLargeEntry(set.gear1) ? kGear3 : kGear1;
    set.Pocket(crowdedOut) = nullptr;
    StoreSlot(index, crowdedOut, "");
    return crowdedOut;
}

void Place(Set& set, std::string_view slotName, const Entry& item) {
    // An unknown name gives the index past the end, which equals kSlots, and the set is left
    // unchanged.
    const int slot = int(std::ranges::find(kSlotNames, slotName) - kSlotNames.begin());
    if (slot == kSlots)
        return;
    if (slot < kGear1 || !IsLargeEntry(item)) {
        set.Pocket(slot) = item;
        return;
    }
    const auto small = [](const Entry& entry) { return IsLargeEntry(entry) ? nullptr : entry; };
    // The first gear slot was asked for but the item goes to the second, so a small item moves up
    // to fill the first: the second slot's, or else the third's. This must come before gear2 is
    // overwritten. With A, B and C, all small, a large L placed on "gear1" leaves B, L and
    // nothing; placed on "gear3" it leaves A, L and nothing.
    if (slot == kGear1)
        set.gear1 = small(set.gear2) ? set.gear2 : small(set.gear3);
    set.gear2 = item;
    set.gear3 = nullptr;
}

} // namespace Drevolt::LoadoutSets
