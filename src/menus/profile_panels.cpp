/*
 * Fills the profile panels from the stored progress and the level table in LevelManager. The
 * player's row in that table leads to the level number, the badge and the share of the level done.
 * Badges reach their icon and label through a callback, and the panel keeps the handle returned
 * for each. The capture flag record is read from counters each time its panel is enabled.
 */
#include "menus/profile_panels.h"

#include <fmt/format.h>

#include "core/progress.h"
#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "menus/level_manager.h"

namespace Drevolt {
namespace {

std::string LevelNumber(int row) { return std::to_string(LevelManager::instance->playerLevel.at(row).Level); }

// The callback holds copies of its references, so it does not depend on this call's arguments
// still existing when it runs.
AssetReference<const LevelBadge> ShowBadge(int row, Ref<Image> icon, Ref<Label> name) {
    return LevelManager::instance->LoadBadge(row, icon, [=](const LevelBadge& badge) {
        icon->sprite = badge.sprite;
        if (name)
            name->SetText(Texts::Get("LevelName/" + badge.name));
    });
}

float ShareOfLevelDone(int row) {
    const auto& rows = LevelManager::instance->playerLevel;
    // The last row has no next one to measure against, so its bar is full. This also keeps row + 1
    // below within the table.
    if (row + 1 == std::ssize(rows))
        return 1;
    // Between rows at 100 and 300, an experience of 150 gives 0.25.
    return InverseLerp(float(rows[row].Exp), float(rows[row + 1].Exp), float(Progress::Count(Progress::kExperience)));
}

int ShowCount(Label& label, const char* key) {
    const int count = Progress::Count(key);
    label.SetText(std::to_string(count));
    return count;
}

void ShowRatio(Label& label, int count, int outOf, const char* caption) {
    // With a divisor of 0 the count itself is shown: 7 kills and no deaths read 7.0, and 7 kills
    // with 2 deaths read 3.5.
    label.SetText(fmt::format("{:.1f}\n{}", outOf == 0 ? float(count) : float(count) / float(outOf), caption));
}

} // namespace

void PlayerInfoPanel::UpdatePlayerInfo() {
    ShowName();
    const int row = LevelManager::instance->PlayerRow();
    LevelText->SetText("Lv." + LevelNumber(row));
    PlayerExp->fillAmount = ShareOfLevelDone(row);
    operationHandle = ShowBadge(row, LevelIcon, levelName);
}

void PlayerInfoPanel::ShowName() { PlayerName->SetText(Label::Literal(Progress::PlayerName())); }

void StatisticPanel::OnEnable() {
    const int matches = ShowCount(*times1, "CaptureFlagTimes"), wins = ShowCount(*Vtimes1, "CaptureFlagVictoryTimes");
    const int kills = ShowCount(*kills1, "CaptureFlagKills"), deaths = ShowCount(*deaths1, "CaptureFlagDeaths");
    ShowRatio(*KD1, kills, deaths, "K/D");
    ShowRatio(*WD1, wins, matches, "W/D");
}

void LevelUpPanel::OnStart() {
    button->clicked.Subscribe(this, [this] {
        // In this panel only the button clears the flag. Hiding the panel in another way leaves it
        // set.
        Preferences::SetInt(Progress::kLevelUpPending, 0);
        Self().SetActive(false);
    });
}

void LevelUpPanel::UpdateLevelInfo() {
    const int row = LevelManager::instance->PlayerRow();
    // The first row has none below it to compare with, and row - 1 would be out of range further
    // down.
    if (row < 1)
        return Self().SetActive(false);
    nextLevel->SetText(LevelNumber(row));
    curLevel->SetText(LevelNumber(row - 1));
    // Two badges are requested, so each needs a handle of its own.
    operationHandle = ShowBadge(row, nextLevelIcon, nextLevelName);
    operationHandle2 = ShowBadge(row - 1, curLevelIcon, curLevelName);
}

} // namespace Drevolt
