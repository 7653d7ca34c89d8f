/*
 * Keeps the coin labels in step with the stored balance. AddCoins stores the sum before it emits,
 * because the subscribed labels read the balance back from storage. Without a main menu the coins
 * are still stored.
 */
#include "menus/coin_shop.h"

#include <charconv>

#include "core/progress.h"
#include "engine/platform/preferences.h"
#include "menus/main_menu.h"
#include "menus/screen_events.h"
#include "services/ads/rewards.h"

namespace Drevolt {

void AddCoins(int amount) {
    Preferences::AddInt(Progress::kCoins, amount);
    if (MainMenu::menu)
        MainMenu::menu->UpdateCoinTextHandler.Emit();
}

void CoinPanel::UpdateShopCoinText() { CoinText->SetText(std::to_string(Progress::Count(Progress::kCoins))); }

void CoinPanel::FollowCoins() {
    if (MainMenu::menu)
        MainMenu::menu->UpdateCoinTextHandler.Subscribe(this, [this] { UpdateShopCoinText(); });
    UpdateShopCoinText();
}

void CoinShop::OnStart() {
    GetFreeCoin->clicked.Subscribe(this, OnGetFreeCoinBtnDown);
    FollowCoins();
}

void CoinShop::OnGetFreeCoinBtnDown() { ScreenEvents::AskForReward(kFreeCoinsReward, &SendToAndroid::Buy8); }

void CoinShop::OnGetCoinSuccess(const std::string& text) {
    int coins = 0;
    // Text that is no number, or overflows an int, leaves 0; "20x" gives 20.
    std::from_chars(text.data(), text.data() + text.size(), coins);
    AddCoins(coins);
}

} // namespace Drevolt
