// The stored progress that both the battle and the menus read. A stored index that is out of range reads as 0.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Drevolt::Progress {

inline constexpr const char* kCoins = "Coin";
inline constexpr const char* kExperience = "TotalExp";
inline constexpr const char* kLevelUpPending = "ShowLevelUp";
inline constexpr const char* kPlayerName = "PlayerName";
inline constexpr int kSkinsPerSide = 20;

/// The stored name as it may be shown: without control or direction characters, whatever the file holds.
std::string PlayerName();

/// A stored count (coins, experience, a statistic, a stock), which never reads below 0 whatever the file holds.
int Count(std::string_view key);

int SkinSide(); ///< whose skins the player wears, 0 or 1
std::string SkinKey(int side);
std::string SkinUnlockKey(int side, int skin);
int ChosenSkin(int side);

/// Gear that the player buys by the piece. Its id is its index in the shop.
struct StockedGear {
    const char* name;
    int id;
};
inline constexpr std::array<StockedGear, 4> kStockedGear{{{"FRAG", 30}, {"M84", 31}, {"MOLOTOV", 25}, {"C4", 29}}};
std::string GearStockKey(int id);
/// Tops every empty stock up to two, so that no battle starts without gear.
void RefillEmptyGear();

std::string PartFittedKey(std::string_view part, std::string_view weapon);

} // namespace Drevolt::Progress
