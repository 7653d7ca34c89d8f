// Selecting an item, and the controls that depend on whether the player has it.
#include <fmt/format.h>

#include "core/progress.h"
#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "menus/level_manager.h"
#include "menus/loadout/loadout_sets.h"
#include "menus/shop/weapon_shop.h"

namespace Drevolt {
namespace {

bool IsStockedGear(int index) { return std::ranges::count(Progress::kStockedGear, index, &Progress::StockedGear::id); }

// Indices up to and including 26 pass, apart from the three singled out here; anything above has
// no upgrades to offer.
bool IsUpgradable(int index) {
    constexpr int kBow = 15, kDrumLauncher = 16, kMolotov = 25, kLastUpgradable = 26;
    return index <= kLastUpgradable && index != kBow && index != kDrumLauncher && index != kMolotov;
}

/// While it is free, this one is offered its upgrades only among its parts.
constexpr int kStarterSmg = 1;

} // namespace

void WeaponShop::OnWeaponBtnDown(int index) {
    Select(index, Mode::Weapon);
    // Choosing a weapon afresh folds up all part slots, before listeners are told to redraw.
    for (int slot = 0; slot < WeaponParts::kSlots; ++slot) {
        SlotToggles()[slot]->SetOn(false);
        SlotLists()[slot]->SetActive(false);
    }
    redrawn.Emit();
}

// Makes the same selection in Parts mode but leaves the slot toggles and lists alone, so browsing
// parts does not fold up the list in use.
void WeaponShop::OnWeaponBtnDownForPart(int index) {
    Select(index, Mode::Parts);
    redrawn.Emit();
}

void WeaponShop::Select(int index, Mode mode) {
    // Must come before curIndex changes, since it is the item being left whose parts are closed.
    // The Show functions below take no index and read curIndex, so they must come after the
    // change.
    CloseParts(curIndex);
    curIndex = index;
    // The loop is bounded by the buttons alone, so Weapons needs an entry for every button, in the
    // same order.
    for (int item = 0; item < std::ssize(WeaponBtn); ++item) {
        ImageOf(*WeaponBtn[item], "hightlightbg").SetEnabled(item == index);
        Weapons[item]->Self().SetActive(item == index);
    }
    WeaponName->SetText(CurrentName());
    GearInfo->SetText(Texts::Get("GearInfo/" + std::to_string(index)));
    ShowGearControls();
    ShowOwnership();
    ShowUpgradeOffer(mode);
    ShowStatistics();
    OfferParts();
    ShowFittedParts();
    UpdatePartBadges();
    EuipBtn->Self().SetActive(IsUsable(index));
}

void WeaponShop::ShowGearControls() {
    const bool stocked = IsStockedGear(curIndex);
    GearCountText->SetEnabled(stocked);
    buyFragBtn->Self().SetActive(stocked);
    buyCountBtn->SetActive(stocked);
    if (!stocked)
        return;
    // Refilling precedes ShowGearStock so that the label shows the stock after the refill.
    Progress::RefillEmptyGear();
    // Each selection starts from one piece, which also rewrites the cost for this item.
    SetBuyCount(1);
    ShowGearStock();
}

void WeaponShop::ShowGearStock() const {
    GearCountText->SetText(fmt::format("{}x<color=#CF7E2C><size=45>{}</size></color>", Texts::Get("Menu/GearCount"),
                                       Progress::Count(Progress::GearStockKey(curIndex))));
}

// Takes an index instead of using curIndex, so it can redraw any button in the list. The level is
// hidden while the item is locked, and blank at level 0; level 3 reads "+3".
void WeaponShop::ShowLock(int index) const {
    const Button& button = *WeaponBtn[index];
    const int level = LevelOf(index);
    ImageOf(button, "Lock").SetEnabled(!IsUsable(index));
    TextOf(button, "GunLevel").SetEnabled(IsUsable(index));
    TextOf(button, "GunLevel").SetText(level > 0 ? "+" + std::to_string(level) : "");
}

void WeaponShop::ShowOwnership() const {
    const WeaponUnlockStateInfo& row = weaponUnlockStateInfos[curIndex];
    const bool locked = !IsUsable(curIndex);
    ShowLock(curIndex);
    BuyBtn->Self().SetActive(locked);
    TrialsBtn->Self().SetActive(locked);
    // This asks about ownership, while the buttons above ask about usability. An item that is
    // usable without being owned therefore hides Buy and Trials but still shows its trial count.
    trialsText->SetEnabled(row.NeedBuy && !IsOwned(curIndex));
    if (trialsText->IsEnabled())
        Texts::SetToken("trialsCount", std::to_string(Preferences::GetInt(LoadoutSets::TrialKey(CurrentName()))));
    if (locked) {
        BuyBtn->Self().Child(0).Get<Label>()->SetText("<sprite=15> " + std::to_string(row.NeedCoin));
        partsPanel::instance->ShowChildren(0, false);
    }
}

// The offer needs a usable, upgradable item. The starter weapon is the exception: while it needs
// no buying, Weapon mode withholds the offer and Parts mode makes it.
void WeaponShop::ShowUpgradeOffer(Mode mode) {
    const WeaponUnlockStateInfo& row = weaponUnlockStateInfos[curIndex];
    const bool withheld = mode == Mode::Weapon && curIndex == kStarterSmg && !row.NeedBuy;
    const bool offered = IsUsable(curIndex) && IsUpgradable(curIndex) && !withheld;
    const int level = LevelOf(curIndex);
    if (offered)
        partsPanel::instance->ShowChildren(1, true);
    // At the top level the button goes, although the panel's children were still switched on
    // above. The return below then keeps PriceAfter and LevelNeededAfter from being asked about a
    // level past the last.
    UpgradeBtn->Self().SetActive(offered && level < kTopLevel);
    if (!UpgradeBtn->Self().IsActiveSelf())
        return;

    TextOf(*UpgradeBtn, "Price")
        .SetText(fmt::format("{}<sprite=15>{}", row.PriceAfter(level), Texts::Get("Menu/Upgrade")));
    // The same requirement that UpgradeWeapon enforces, so the hint is visible exactly when a
    // press would be refused for level.
    const int needed = row.LevelNeededAfter(level);
    for (const char* child : {"NeedLevel", "LevelImg"})
        UpgradeBtn->Self().Find(child)->SetActive(playerLevel < needed);
    if (playerLevel >= needed)
        return;
    const LevelManager& levels = *LevelManager::instance;
    // The needed value is an index into the level table, and the text shows that entry's Level,
    // not the index itself. An index outside the table throws.
    TextOf(*UpgradeBtn, "NeedLevel")
        .SetText(Texts::Get("Menu/needLevel") + std::to_string(levels.playerLevel.at(needed).Level));
    // The picture is delivered through the callback, so the rest of the offer is drawn without
    // depending on it.
    levels.LoadBadge(needed, this, [this](const LevelBadge& badge) { OnIconLoadDone(badge.sprite); });
}

void WeaponShop::OnIconLoadDone(const Sprite& badge) const { ImageOf(*UpgradeBtn, "LevelImg").sprite = badge; }

// The bars and the gear description take turns: showing one hides the other.
void WeaponShop::SetWeaponInfo(bool value) const {
    for (const Slider* bar : {Power, PowerADD, PowerPartsADD, ColdDown, ColdDownADD, ColdDownPartsADD, Ammo, Reload,
                              ReloadPartsADD, Kick, KickADD, KickPartsADD})
        bar->Self().SetActive(value);
    partsPanel::instance->ShowChildren(1, value);
    GearInfo->Self().Parent()->SetActive(!value);
}

} // namespace Drevolt
