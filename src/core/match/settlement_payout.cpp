// The end of a match: rewards, statistics and the result screen.
#include <fmt/format.h>

#include "core/flow/system_core.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"
#include "core/progress.h"
#include "core/units/unit.h"
#include "core/world/day_night.h"
#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "menus/level_manager.h"

namespace Drevolt {
namespace {

constexpr int kExperiencePerKill = 50, kCoinsPerKill = 10;

// The preference keys that a mode counts in, and its pay on top of the kills. There is no field
// for coins on a loss, since PayOut then gives only those for the kills.
struct ModeTerms {
    const char* times;
    const char* kills;
    const char* deaths;
    const char* victories;
    int winExperience, winCoins, lossExperience;
};

ModeTerms TermsOfMode() {
    if (SystemCore::instance->DeathRaceMode)
        return {"DeathRaceModeTimes",
                "DeathRaceModeKills",
                "DeathRaceModeDeaths",
                "DeathRaceModeVictoryTimes",
                500,
                80,
                20};
    if (SystemCore::instance->LoneWolfMode)
        return {
            "LoneWolfModeTimes", "LoneWolfModeKills", "LoneWolfModeDeaths", "LoneWolfModeVictoryTimes", 3000, 500, 0};
    return {"CaptureFlagTimes", "CaptureFlagKills", "CaptureFlagDeaths", "CaptureFlagVictoryTimes", 1000, 100, 20};
}

void SwitchToMenuMusic() {
    if (BGMManager::ResumeMusic())
        Mixer::SetLevel(MixerGroup::Music, 0);
    if (DayNightManager::instance && DayNightManager::instance->EnvBgm)
        DayNightManager::instance->EnvBgm->SetEnabled(false);
}

// Takes off a skin worn without being unlocked: if the side wears skin 3 and that skin's unlock
// key does not hold 1, the preference goes back to 0.
void EndSkinTrial() {
    const int side = Progress::SkinSide();
    const std::string worn = Progress::SkinKey(side);
    if (Preferences::GetInt(Progress::SkinUnlockKey(side, Preferences::GetInt(worn))) != 1)
        Preferences::SetInt(worn, 0);
}

} // namespace

void SettlementInterface::GameOver(bool blue) {
    SettlementInterface& board = *instance;
    // GetPoint, GetBoost and the death race clock can all get here, the clock on frame after
    // frame. The first call sets the flag and the rest are turned away, so the rewards are paid
    // once.
    if (std::exchange(board.isGameOver, true))
        return;
    SwitchToMenuMusic();
    // Asks for the badge before PayOut adds experience, so the screen shows the level that the
    // player had during the match.
    board.UpdatePlayerInfo();
    const Unit* player = UnitManager::instance->mainPlayer;
    const int kills = player ? player->killCount : 0, deaths = player ? player->DeathCount : 0;
    board.ShowFigures(kills, deaths, player ? player->Score : 0, PayOut(blue, kills, deaths));
    UnitManager::ShortSocreRank();
    board.ShowResultScreen(blue);
    Time::SetScale(0);
    EndSkinTrial();
}

SettlementInterface::Reward SettlementInterface::PayOut(bool won, int kills, int deaths) {
    // A custom battle leaves coins, experience and statistics untouched, and the screen shows +0.
    if (SystemCore::instance->CustomBattles)
        return {};
    const ModeTerms terms = TermsOfMode();
    Preferences::AddInt(terms.times, 1);
    Preferences::AddInt(terms.kills, kills);
    Preferences::AddInt(terms.deaths, deaths);
    if (won)
        Preferences::AddInt(terms.victories, 1);

    // A lone wolf win with 9 kills gives 50 * 9 + 3000 = 3450 experience and 10 * 9 + 500 = 590
    // coins; a lost flag match with 4 kills gives 220 and 40.
    const Reward reward{kExperiencePerKill * kills + (won ? terms.winExperience : terms.lossExperience),
                        kCoinsPerKill * kills + (won ? terms.winCoins : 0)};
    // The row is read on both sides of the experience being written. Read only afterwards, it
    // would show no change and no level-up would be left pending.
    const int rowBefore = LevelManager::instance->PlayerRow();
    Preferences::AddInt(Progress::kCoins, reward.coins);
    Preferences::AddInt(Progress::kExperience, reward.experience);
    if (LevelManager::instance->PlayerRow() != rowBefore)
        Preferences::SetInt(Progress::kLevelUpPending, 1);
    return reward;
}

void SettlementInterface::UpdatePlayerInfo() {
    operationHandle = LevelManager::instance->LoadBadge(
        LevelManager::instance->PlayerRow(), this, [this](const LevelBadge& badge) { OnIconLoadDone(badge.sprite); });
}

void SettlementInterface::OnIconLoadDone(const Sprite& icon) {
    ScorePanelLevelIcon->sprite = LoneWolfScorePanelLevelIcon->sprite = icon;
}

// Fills the labels of all three modes, whichever screen is shown afterwards.
void SettlementInterface::ShowFigures(int kills, int deaths, float score, Reward reward) {
    BlueScore->SetText(std::to_string(Team0Point));
    RedScore->SetText(std::to_string(Team1Point));
    // Each side reads its own kills first: at 12 to 7, blue shows 12/7 and red 7/12.
    BlueKillText->SetText(fmt::format("<size=65><color=#F7E654>{}</color></size>/{}", BlueKillCount, RedKillCount));
    RedKillText->SetText(fmt::format("<size=65><color=#69C2EA>{}</color></size>/{}", RedKillCount, BlueKillCount));
    PlayerKD->SetText(fmt::format("<color=#F29E4C>{}</color>/<size=45>{}", kills, deaths));
    LoneWolfPlayerK->SetText(fmt::format("<color=#F29E4C>{}</color>", kills));
    // Deaths count as at least 1 to avoid dividing by zero: 7 kills without a death show 7.0, and
    // 5 kills with 2 deaths show 2.5.
    PlayerKD2->SetText(fmt::format("{:.1f}\nK/D", float(kills) / float(std::max(deaths, 1))));
    TimePassed->SetText(fmt::format("{} <color=#68E668>{}</color>", Texts::Get("Game/Time"),
                                    ClockText(int(SystemCore::instance->lapse()))));
    for (Label* label : {PlayerScore, LoneWolfPlayerScore})
        label->SetText(fmt::format("{}", score));

    const auto earned = [](const char* key, int amount) {
        return fmt::format("{}: <color=#63DA64>+{}</color>", Texts::Get(key), amount);
    };
    for (Label* label : {PlayerAddExp, DeathRacePlayerAddExp, LoneWolfPlayerAddExp})
        label->SetText(earned("Game/Exp", reward.experience));
    for (Label* label : {PlayerAddCoin, DeathRacePlayerAddCoin, LoneWolfPlayerAddCoin})
        label->SetText(earned("Game/Coin", reward.coins));
}

void SettlementInterface::ShowResultScreen(bool won) {
    const SystemCore& core = *SystemCore::instance;
    // Tests the modes in the same order as TermsOfMode, so that screen and rewards agree even if
    // both flags are set.
    Image& screen = core.DeathRaceMode  ? *DeathRacevictoryScreen
                    : core.LoneWolfMode ? *LoneWolfvictoryScreen
                                        : *victoryScreen;
    screen.Self().SetActive(true);
    GetCanvas->sortingOrder = 1; // over the HUD and the loadout panel
    for (Object* panel : {ScorePanel, DeathRacePanel, LoneWolfPanel})
        panel->SetActive(false);
    // The banners of all three modes are switched on together; only the screen above depends on
    // the mode.
    for (Object* banner :
         won ? std::array{win, DeathRacewin, LoneWolfwin} : std::array{lose, DeathRacelose, LoneWolflose})
        banner->SetActive(true);
}

} // namespace Drevolt
