/*
 * Keeps one object alive across scenes and lets each scene load drive it: a battle map starts the
 * battle, while other scenes end play and resume the music. During a battle it probes the network
 * at intervals. A failed probe sends the player to the menu, and lostConnection_ carries the
 * reason across the loading screen.
 */
#include "core/flow/system_core.h"

#include "ai/tactical_points.h"
#include "core/match/unit_manager.h"
#include "core/progress.h"
#include "core/world/pool_manager.h"
#include "engine/data/log.h"
#include "engine/math/random.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/settings.h"
#include "menus/main_menu.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

constexpr float kProbeInterval = 5;     ///< s of battle
constexpr auto kProbe = HttpRequest::Patience::Probe;
constexpr float kLoadoutPanelDelay = 1; ///< s
constexpr int kDeathRaceLead = 50;
constexpr Vec3 kRigParkingSpot{0, 1000, 0};

void ShowConnectionFailure(const char* chinese) {
    if (MainMenu::menu)
        MainMenu::menu->ShowConnectionFailure(Device::IsChinese() ? chinese : "Connection Failed !");
}

} // namespace

void SystemCore::OnCreate() {
    instance = this;
    Self().KeepAcrossScenes();
    Scenes::Loaded().Subscribe(this, [this](const SceneInfo& scene) { OnSceneLoaded(scene); });
}

// Scenes up to the menu's index, and the loading screen wherever it stands in the list, are not
// battles.
bool SystemCore::isGameScene(int level) { return level > kMenuSceneIndex && level != Scenes::IndexOf(kLoadingScene); }

void SystemCore::TravelTo(std::string scene) {
    needLoadSceneName = std::move(scene);
    Scenes::Load(kLoadingScene);
}

void SystemCore::OnSceneLoaded(const SceneInfo& scene) {
    // This object outlives the scene; what the scene started on it must not.
    StopRoutines();
    CancelInvokes();
    // Must follow the two calls above: StartGame invokes the loadout panel with a delay, and a
    // later CancelInvokes would drop it.
    OnSceneIndexLoaded(scene.index);
    if (lostConnection_)
        OnNetworkError(scene);
}

void SystemCore::OnSceneIndexLoaded(int levelIndex) {
    if (!isGameScene(levelIndex)) {
        playing = false;
        BGMManager::ResumeMusic();
        return;
    }
    StartGame();
    if (BGMManager::instance && BGMManager::instance->Bgm)
        BGMManager::instance->Bgm->Stop();
}

void SystemCore::StartGame() {
    playing = true;
    if (playingUI)
        playingUI.Instantiate();
    // An empty list means no rig. Otherwise there must be an entry for the current skin side, as
    // at() throws on an index past the end.
    if (!fpsAssets.empty())
        fpsAssets.at(Progress::SkinSide()).Instantiate(kRigParkingSpot);
    UnitManager::instance->BattleBegins();
    TacticalPointManager::instance->BattleBegins();
    PoolManager::instance->BattleBegins();
    startTime = Time::Now();
    if (DeathRaceMode)
        ClosingScore = kDeathRaceLead;
    Invoke("ShowShowPreSet", kLoadoutPanelDelay, ShowShowPreSet);
}

void SystemCore::ShowShowPreSet() {
    if (PlayerInput::instance)
        PlayerInput::instance->ShowPreSetUIWhenDie();
}

void SystemCore::OnFrame() {
    if (!playing)
        return;
    Timer += Time::Delta();
    // Timer runs on while a probe is pending. If one takes 7 s, the next starts as soon as it has
    // ended, not 5 s later.
    if (Timer >= kProbeInterval && !inGameProbe_.IsRunning()) {
        Timer = 0;
        inGameProbe_ = StartRoutine(GetBDinGame());
    }
}

Routine SystemCore::GetBD() {
    const HttpRequest probe(ServiceSettings::Current().onlineProbe, HttpRequest::Source::Web, kProbe);
    co_await probe.Done();
    if (probe.Failed())
        Log::Info(probe.Error());
    // The menu may have gone during the wait, so it is looked up only now.
    if (MainMenu::menu)
        MainMenu::menu->OnlineMode(!probe.Failed());
}

Routine SystemCore::GetBDOffline() {
    const HttpRequest probe(ServiceSettings::Current().offlineProbe, HttpRequest::Source::Web, kProbe);
    co_await probe.Done();
    if (probe.Failed()) {
        Log::Info(probe.Error());
        ShowConnectionFailure("请确保你的设备网络正常!");
    } else if (MainMenu::menu) {
        // The map is read after the answer, so a choice changed during the wait counts.
        TravelTo(MainMenu::menu->currMapName);
    }
}

Routine SystemCore::GetBDinGame() {
    const HttpRequest probe(ServiceSettings::Current().offlineProbe, HttpRequest::Source::Web, kProbe);
    co_await probe.Done();
    // Only the first failure travels; the flag stays set until the menu has loaded.
    if (probe.Failed() && !std::exchange(lostConnection_, true))
        TravelTo(kMenuScene);
}

void SystemCore::OnNetworkError(const SceneInfo& scene) {
    // The loading screen comes first on the way back. It must leave the flag set, or the menu
    // would have nothing to report.
    if (scene.index != kMenuSceneIndex)
        return;
    lostConnection_ = false;
    ShowConnectionFailure("你设备网络不好，请检查你设备网络状态!");
}

void SystemCore::PlayOneOf(const std::vector<Clip>& clips) {
    if (!clips.empty())
        audioSource->PlayOneShot(Random::Pick(clips));
}

void BGMManager::OnCreate() {
    instance = this;
    Self().KeepAcrossScenes();
}

void BGMManager::RandomPlayBattleStartBGM() { Bgm->PlayOneShot(Random::Pick(BattleStartBGMs)); }

bool BGMManager::ResumeMusic() {
    // Music that is already playing is not restarted, so it runs on unbroken from the loading
    // screen into the menu.
    if (!instance || !instance->Bgm || instance->Bgm->IsPlaying())
        return false;
    instance->Bgm->Play();
    return true;
}

} // namespace Drevolt
