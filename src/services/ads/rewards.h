// What a watched ad brings, by the code that the asking panel gave.
#pragma once

namespace Drevolt {

enum RewardCode {
    kMenuCoinsReward = 16,
    kShopTrialReward,
    kSkinTrialReward,
    kCustomSetTrialReward,
    kFreeCoinsReward = 24
};

/// Calls back the panel that asks with this code. An unknown code, or a panel whose scene is gone, brings nothing.
void GrantReward(int code);

} // namespace Drevolt
