// Coins, the menu's only currency: the labels that show the balance, and the panel that gives some for an ad.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/label.h"

namespace Drevolt {

/// Changes the stored balance and refreshes every label.
void AddCoins(int amount);

/// A panel that shows the balance.
class CoinPanel : public Component {
public:
    Ref<Label> CoinText;

    void UpdateShopCoinText();

protected:
    /// Shows the balance now and after every change. Once, in `OnStart`.
    void FollowCoins();
};

class CoinShop : public CoinPanel {
public:
    static inline Ref<CoinShop> instance;

    Ref<Button> GetFreeCoin;

    static void OnGetFreeCoinBtnDown();
    /// `text` is the number of coins.
    void OnGetCoinSuccess(const std::string& text);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
};

} // namespace Drevolt
