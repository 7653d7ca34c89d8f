/*
 * Turns the code of a watched ad into a call to the panel that asked for it, with the amount
 * passed as text.
 */
#include "services/ads/rewards.h"

#include "menus/coin_shop.h"
#include "menus/loadout/weapon_custom_panel.h"
#include "menus/main_menu.h"
#include "menus/shop/weapon_shop.h"
#include "menus/skin_panel.h"

namespace Drevolt {
namespace {

constexpr const char* kCoinsArgument = "50";
constexpr const char* kTrialArgument = "10";

// The reference tests false once the panel is gone, which keeps the handler from being called on
// nothing.
template <class Panel, class Handler> void CallBack(Ref<Panel> panel, Handler handler, const char* argument) {
    if (panel)
        std::invoke(handler, *panel, argument);
}

} // namespace

void GrantReward(int code) {
    // The codes run from 16 to 19 and then jump to 24. A value such as 20 matches no case and
    // falls through to the end without effect.
    switch (code) {
    case kMenuCoinsReward: return CallBack(MainMenu::menu, &MainMenu::OnCoinLableBtnAdOver, kCoinsArgument);
    case kShopTrialReward: return CallBack(WeaponShop::instance, &WeaponShop::OnFreeTrialsOver, kTrialArgument);
    case kSkinTrialReward: return CallBack(SkinPanel::instance, &SkinPanel::OnTrialAdOver, kTrialArgument);
    case kCustomSetTrialReward:
        return CallBack(WeaponCustomPanel::instance, &WeaponCustomPanel::TrialAdOver, kTrialArgument);
    case kFreeCoinsReward: return CallBack(CoinShop::instance, &CoinShop::OnGetCoinSuccess, kCoinsArgument);
    }
}

} // namespace Drevolt
