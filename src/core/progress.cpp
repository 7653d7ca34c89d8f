/*
 * Builds the keys under which progress is stored and brings stored numbers into range as they are
 * read. Saved progress is found again only while these key texts stay the same.
 */
#include "core/progress.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/preferences.h"
#include "engine/ui/text/fonts.h"

namespace Drevolt::Progress {
namespace {

int StoredIndex(std::string_view key, int count) {
    // With 20 skins, 19 is kept, while 20 and -1 both read as 0, so callers can index with the
    // result.
    const int index = Preferences::GetInt(key);
    return index >= 0 && index < count ? index : 0;
}

} // namespace

std::string PlayerName() { return Fonts::Showable(Preferences::GetString(kPlayerName)); }

int Count(std::string_view key) { return std::max(Preferences::GetInt(key), 0); }

int SkinSide() { return StoredIndex("SkinTeam", 2); }
std::string SkinKey(int side) { return side == 1 ? "Team1Skin" : "Team0Skin"; }
int ChosenSkin(int side) { return StoredIndex(SkinKey(side), kSkinsPerSide); }

std::string SkinUnlockKey(int side, int skin) {
    return (side == 1 ? "UnlockTeam1Skin" : "UnlockTeam0Skin") + std::to_string(skin);
}

std::string GearStockKey(int id) { return "GearCount" + std::to_string(id); }

void RefillEmptyGear() {
    constexpr int kFreeStock = 2;
    // Only stocks of 0 or less are raised; a single piece left stays at one.
    for (const StockedGear& gear : kStockedGear)
        if (Preferences::GetInt(GearStockKey(gear.id)) <= 0)
            Preferences::SetInt(GearStockKey(gear.id), kFreeStock);
}

std::string PartFittedKey(std::string_view part, std::string_view weapon) {
    return fmt::format("{}{}Using", part, weapon);
}

} // namespace Drevolt::Progress
