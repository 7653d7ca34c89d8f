// The match options, and the ways from the menu into a battle.
#include <charconv>

#include <fmt/format.h>

#include "core/flow/system_core.h"
#include "core/match/unit_manager.h"
#include "core/progress.h"
#include "engine/math/random.h"
#include "engine/platform/texts.h"
#include "menus/main_menu.h"
#include "menus/screen_events.h"

namespace Drevolt {
namespace {

constexpr int kSmallBattleSize = 10;
constexpr float kOnlineTwistChance = 0.2f;
// Serves as the key of the repeating call, so starting and cancelling must use the same string.
constexpr const char* kMatchmaking = "OnlineGame";
constexpr float kMatchmakingDelay = 0.05f, kMatchmakingInterval = 0.2f; ///< s
constexpr float kGivesUpAt = 0.8f;                                      ///< share of the time for connecting

} // namespace

void MainMenu::SetMode(Mode mode) {
    // SaveGameSettings has already derived the match from these modes, so they must not change
    // while a start is pending. SelectMap and SetOnline refuse for the same reason.
    if (startPending_)
        return;
    // Only a custom battle keeps the two toggles. Elsewhere they are cleared, because
    // SaveGameSettings reads them whatever the mode. Capture the flag has no flag of its own: it
    // is all three below being false.
    if (mode != Mode::Custom) {
        assaultModeToggle->SetOn(false);
        nightModeToggle->SetOn(false);
    }
    SystemCore& core = *SystemCore::instance;
    core.LoneWolfMode = mode == Mode::LoneWolf;
    core.DeathRaceMode = mode == Mode::DeathRace;
    core.CustomBattles = mode == Mode::Custom;
}

void MainMenu::SelectMap(std::string name) {
    if (!startPending_)
        currMapName = std::move(name);
}

void MainMenu::SetOnline(bool value) {
    if (startPending_)
        return;
    ScreenEvents::ReportWithAd(&SendToAndroid::ShopScene);
    if (SystemCore::instance)
        SystemCore::instance->onlineMode = value;
}

std::optional<int> MainMenu::VictoryScore() const {
    const std::string text = victoryScoreInput->Text();
    int score = 0;
    // The whole text must be digits that fit. For "12a" the parse stops before the end; an empty
    // field or an overflowing number leaves score at 0, which the range check refuses, as it does
    // 10000.
    const char* end = std::from_chars(text.data(), text.data() + text.size(), score).ptr;
    const bool usable = end == text.data() + text.size() && score > 0 && score <= kHighestVictoryScore;
    return usable ? std::optional(score) : std::nullopt;
}

Int2 MainMenu::TeamSizes() const {
    const float bots = numberActorsInput->Value();
    const float share = SystemCore::instance->onlineMode ? 0.5f : botBalanceSlider->Value();
    const int enemies = int(std::nearbyint(share * bots)); // a half goes to the even number
    // Team 0 takes the remainder, so the two always add up to the slider's number. At an even
    // share, 5 bots give 2.5, rounded to 2 enemies and 3 for team 0; 7 give 3.5, so 4 and 3.
    return {int(bots) - enemies, enemies};
}

void MainMenu::SaveGameSettings(int victoryScore) {
    SystemCore& core = *SystemCore::instance;
    core.overturnMode = assaultModeToggle->IsOn();
    core.banVehicles = false;
    core.ClosingScore = victoryScore;
    // The two twists are drawn separately, so about one online match in 25 gets both. Offline
    // there is no transposition, and darkness follows the toggle.
    core.transpositionMode = core.onlineMode && Random::Chance(kOnlineTwistChance);
    core.darkMode = core.onlineMode ? Random::Chance(kOnlineTwistChance) : nightModeToggle->IsOn();

    UnitManager& registry = *UnitManager::instance;
    const Int2 teams = TeamSizes();
    registry.QuorumA = teams.x;
    registry.QuorumB = teams.y;
    const bool small = core.LoneWolfMode || core.DeathRaceMode;
    // Refilled with nulls so that no unit of an earlier match remains. A team battle gets one
    // place more than its bots: 9 bots make 10 places.
    registry.AllUnitForRank.assign(small ? kSmallBattleSize : teams.x + teams.y + 1, nullptr);
}

bool MainMenu::BeginStart(std::string level) {
    if (startPending_)
        return false;
    // Checked before anything is saved, so a refused start leaves the settings and the registry
    // untouched.
    const std::optional<int> score = VictoryScore();
    if (!score) {
        ShowWarn(Texts::Get("Menu/BadVictoryScore", {{"most", std::to_string(kHighestVictoryScore)}}));
        return false;
    }
    SaveGameSettings(*score);
    levelName = std::move(level);
    OnlineState->Self().Parent()->SetActive(false);
    SetPending(true);
    return true;
}

void MainMenu::SetPending(bool pending) {
    startPending_ = pending;
    inputShield->SetActive(pending);
    // The status panel can be dismissed only while no start is pending.
    statusDismissal->SetActive(!pending);
}

void MainMenu::StartSelevtLevel() {
    if (!BeginStart(currMapName))
        return;
    // Comes after BeginStart, so a refused start refills nothing.
    Progress::RefillEmptyGear();
    SystemCore& core = *SystemCore::instance;
    // Either routine's handle is kept, which lets CancelStart stop it.
    probe_ = core.onlineMode ? core.GetNetworkReachability() : StartRoutine(core.GetBDOffline());
}

void MainMenu::StartLevel(std::string level) {
    if (!BeginStart(std::move(level)))
        return;
    if (SystemCore::instance->onlineMode)
        probe_ = SystemCore::instance->GetNetworkReachability();
    else
        Scenes::Load(levelName);
}

void MainMenu::ShowConnectionFailure(std::string_view message) {
    // Ends the repeating call before the menu is released, so no later tick overwrites the
    // message. The status panel stays open here, whereas CancelStart hides it.
    CancelInvoke(kMatchmaking);
    SetPending(false);
    OnlineState->SetText(message);
    OnlineState->Self().Parent()->SetActive(true);
}

void MainMenu::CancelStart() {
    if (!startPending_)
        return;
    // The start may be waiting on the probe or already playing at matchmaking, so both are
    // stopped.
    probe_.Stop();
    CancelInvoke(kMatchmaking);
    SetPending(false);
    OnlineState->Self().Parent()->SetActive(false);
}

void MainMenu::OnlineMode(bool reachable) {
    // A result that arrives after CancelStart is ignored here.
    if (!startPending_)
        return;
    OnlineState->SetText("");
    OnlineState->Self().Parent()->SetActive(true);
    step0 = float(Random::Index(1, 3));
    step1 = float(Random::Index(3, 10));
    step2 = 1;
    canOnline = reachable;
    // Timer and the three stage lengths must be set before the first tick. Even a reachable
    // network doesn't load the map yet; OnlineGame does that in its last stage.
    Timer = 0;
    InvokeRepeating(kMatchmaking, kMatchmakingDelay, kMatchmakingInterval, [this] { OnlineGame(); });
}

void MainMenu::OnlineGame() {
    // With a tick every 0.2 s, a step lasts 0.4 s when the network is reachable and 0.2 s when it
    // isn't.
    Timer += canOnline ? 0.5f : 1;
    // Giving up at 0.8 of step0 keeps a failed start from ever reaching the matching stage. With
    // step0 at 2 the limit is 1.6: the first tick still shows connecting, the second fails.
    if (!canOnline && Timer >= step0 * kGivesUpAt) {
        ShowConnectionFailure(ZH ? "你设备网络不好，请检查你设备网络状态!" : "Connection Failed !");
    } else if (Timer <= step0) {
        OnlineState->SetText(ZH ? "连接服务器中..." : "Connect to server...");
    } else if (Timer <= step0 + step1) {
        const float wanted = numberActorsInput->Value();
        // Timer includes the connecting stage, so the count doesn't begin at zero: with step0 2,
        // step1 4 and 10 wanted, the first matching tick at 2.5 shows 6. The outer minimum caps it
        // at the wanted number once Timer passes step1.
        const int found = std::min(std::max(int(Timer / step1 * wanted), 1), int(wanted));
        OnlineState->SetText(fmt::format("{}{}/{})", ZH ? "正在匹配(" : "Matching(", found, int(wanted)));
    } else if (Timer <= step0 + step1 + step2) {
        OnlineState->SetText(ZH ? "正在进入游戏..." : "Loading Map...");
        Scenes::Load(levelName);
    }
}

} // namespace Drevolt
