// The spine of a run: carries the match options from the menu into a battle, starts each battle when its map has
// loaded, and probes the network before and during it.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

namespace Drevolt {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr int kMenuSceneIndex = 1;

class SystemCore : public Component {
public:
    static inline Ref<SystemCore> instance;

    bool playing = false;
    Template playingUI;
    std::vector<Template> fpsAssets; ///< the player's rig, for each skin side

    // The match options. With none of the three mode flags the mode is capture flag.
    bool transpositionMode = false; ///< the teams swap capture points
    bool overturnMode = false;      ///< neutral points start as team 1's
    bool darkMode = false;
    bool banVehicles = false;
    bool onlineMode = false;
    bool DeathRaceMode = false;
    bool LoneWolfMode = false;
    bool CustomBattles = false;
    static constexpr int kDefaultLead = 200;
    int ClosingScore = kDefaultLead; ///< the lead that wins
    float DeathRaceTimeLimit = 300;  ///< s

    MixerGroup SeAudio = MixerGroup::Effects;
    MixerGroup MusicAudio = MixerGroup::Music;
    Ref<AudioSource> audioSource;
    std::vector<Clip> ConcreteClip, DirtClip, WhipClip;

    float startTime = 0;
    float Timer = 0; ///< s of battle since the last probe
    std::string needLoadSceneName;

    float lapse() const { return Time::Now() - startTime; } ///< s since the battle began
    /// Whether bots drive and fly in this match.
    bool BotsUseVehicles() const { return !banVehicles && !LoneWolfMode && !DeathRaceMode; }
    static bool isGameScene(int level);
    /// Goes to a scene by way of the loading screen.
    void TravelTo(std::string scene);

    /// The menu may stop it to call a start off.
    RoutineHandle GetNetworkReachability() { return StartRoutine(GetBD()); }
    /// Loads the menu's chosen map if the network answers. The menu runs it on its own component.
    Routine GetBDOffline();

    void PlayDirtClip() { PlayOneOf(DirtClip); }
    void PlayWhipClipClip() { PlayOneOf(WhipClip); }
    void PlayerConcreteClip() { PlayOneOf(ConcreteClip); }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnSceneLoaded(const SceneInfo& scene);
    void OnSceneIndexLoaded(int levelIndex);
    void OnNetworkError(const SceneInfo& scene);
    void StartGame();
    static void ShowShowPreSet();
    static Routine GetBD();
    Routine GetBDinGame();
    void PlayOneOf(const std::vector<Clip>& clips);

    bool lostConnection_ = false; ///< on the way back to the menu, which is still to be told why
    RoutineHandle inGameProbe_;   ///< never more than one at a time, or a silent host would gather sockets
};

/// The music, and the explosions that vehicles share.
class BGMManager : public Component {
public:
    static inline Ref<BGMManager> instance;

    Ref<AudioSource> Bgm;
    std::vector<Clip> BattleStartBGMs;
    Clip Explosion_Close1, Explosion_Close2, Explosion_Close_Long;

    void RandomPlayBattleStartBGM();
    /// Starts the menu's tune unless it is playing. False if it was, or if there is no music.
    static bool ResumeMusic();

private:
    void OnCreate() override;
};

} // namespace Drevolt
