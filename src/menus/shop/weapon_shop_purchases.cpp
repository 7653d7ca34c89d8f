// Weapons, upgrades and gear for coins, and trials for an ad.
#include "core/progress.h"
#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "menus/loadout/loadout_sets.h"
#include "menus/main_menu.h"
#include "menus/screen_events.h"
#include "menus/shop/weapon_shop.h"
#include "services/ads/rewards.h"

namespace Drevolt {
namespace {

// Upper end of the range that SetBuyCount allows for one purchase.
constexpr int kMostPiecesAtOnce = 10;

} // namespace

bool WeaponShop::IsOwned(int index) const { return Preferences::GetInt(LoadoutSets::OwnedKey(NameOf(index))) == 1; }

// A weapon without NeedBuy is usable with nothing stored for it; for the others the loadout's own
// unlock check decides.
bool WeaponShop::IsUsable(int index) const {
    return !weaponUnlockStateInfos[index].NeedBuy || LoadoutSets::IsUnlocked(NameOf(index));
}

// The clamp matters beyond display: GainedBy sums this many entries of a table that has kTopLevel
// of them, so a larger stored number would read past its end.
int WeaponShop::LevelOf(int index) const { return std::clamp(Preferences::GetInt(LevelKey(index)), 0, kTopLevel); }

void WeaponShop::InitFreeWeapon() const { LoadoutSets::InitFreeWeapon(); }

// Checks and charges in one step, so callers hand over the goods only after it returns true.
// Having exactly the price is enough: 500 coins pay for 500 and leave 0.
bool WeaponShop::Pay(int price) const {
    if (Progress::Count(Progress::kCoins) < price) {
        MainMenu::menu->ShowWarn(Texts::Get("Menu/NotEnoughCoins"));
        return false;
    }
    AddCoins(-price);
    return true;
}

void WeaponShop::Buy() {
    // Ownership is tested first, so pressing again on an owned weapon costs nothing.
    if (!IsOwned(curIndex) && Pay(weaponUnlockStateInfos[curIndex].NeedCoin))
        Preferences::SetInt(LoadoutSets::OwnedKey(CurrentName()), 1);
    OnWeaponBtnDown(curIndex);
}

void WeaponShop::UpgradeWeapon() {
    const WeaponUnlockStateInfo& row = weaponUnlockStateInfos[curIndex];
    if (const int level = LevelOf(curIndex); level < kTopLevel) {
        // The player's level is tested before Pay, so a refused upgrade takes no coins.
        if (playerLevel < row.LevelNeededAfter(level))
            MainMenu::menu->ShowWarn(Texts::Get("Menu/NotEnoughLevel"));
        else if (Pay(row.PriceAfter(level)))
            Preferences::AddInt(LevelKey(curIndex), 1);
    }
    OnWeaponBtnDown(curIndex);
}

void WeaponShop::addBuyCount(bool value) { SetBuyCount(buyCount + (value ? 1 : -1)); }

void WeaponShop::SetBuyCount(int count) {
    // With 10 pieces chosen, one more asks for 11 and stays at 10; with 1 chosen, one fewer asks
    // for 0 and stays at 1.
    buyCount = std::clamp(count, 1, kMostPiecesAtOnce);
    buyCountText->SetText(std::to_string(buyCount));
    WeaponCost->SetText(PriceText(kGearPrice * buyCount));
}

void WeaponShop::BuyFrag() {
    if (!Pay(kGearPrice * buyCount))
        return;
    // Only the stock label is redrawn. Selecting the item again would put the chosen count back to
    // 1.
    Preferences::AddInt(Progress::GearStockKey(curIndex), buyCount);
    ShowGearStock();
}

void WeaponShop::FreeTrials() { ScreenEvents::AskForReward(kShopTrialReward, &SendToAndroid::Buy2); }

void WeaponShop::OnFreeTrialsOver(std::string_view) {
    // The count is set to 1, not increased, so trials do not add up. It goes to whichever item is
    // selected when this runs.
    Preferences::SetInt(LoadoutSets::TrialKey(CurrentName()), 1);
    OnWeaponBtnDown(curIndex);
}

} // namespace Drevolt
