// The scoreboard of a battle and its settlement. A kill is worth as many points as the killer's team holds capture
// points; a team wins by leading by `SystemCore::ClosingScore`, by taking the other's last point, or on time.
#pragma once

#include "core/match/spawn_points.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Drevolt {

struct LevelBadge;

class SettlementInterface : public Component {
public:
    static inline Ref<SettlementInterface> instance;

    // The top of the screen, with a layout for each mode.
    Ref<Canvas> GetCanvas;
    Ref<Object> ScorePanel, LoneWolfPanel, DeathRacePanel;
    Ref<Label> blueScoreText, DVblueScoreText, DeathRaceBlueScore;
    Ref<Label> redScoreText, DVredScoreText, DeathRaceRedScore;
    Ref<Image> blueBar, DeathRaceblueBar, redBar, DeathRaceredBar;
    Ref<Image> intercept;  ///< divides the bars once they have met
    Refs<Image> FlagPoint; ///< named "PointA" and so on
    std::vector<Sprite> FlagState;
    Ref<Label> LoneWolfAliveCount, DeathRaceTime;

    // The result screens.
    Ref<Image> victoryScreen, DeathRacevictoryScreen, LoneWolfvictoryScreen;
    Ref<Object> win, lose, DeathRacewin, DeathRacelose, LoneWolfwin, LoneWolflose;
    Ref<Label> BlueKillText, RedKillText, BlueScore, RedScore, TimePassed;
    Ref<Image> ScorePanelLevelIcon, LoneWolfScorePanelLevelIcon;
    AssetReference<const LevelBadge> operationHandle; ///< the player's level badge, being loaded
    Ref<Label> PlayerKD, LoneWolfPlayerK, PlayerKD2, PlayerScore, LoneWolfPlayerScore;
    Ref<Label> PlayerAddExp, DeathRacePlayerAddExp, LoneWolfPlayerAddExp;
    Ref<Label> PlayerAddCoin, DeathRacePlayerAddCoin, LoneWolfPlayerAddCoin;

    int Team0Point = 0, Team1Point = 0;
    int Team0CubeCount = 0, Team1CubeCount = 0; ///< capture points held
    int BlueKillCount = 0, RedKillCount = 0;    ///< kills by team 0, and by team 1
    int cubeCount = 0;                          ///< capture points on the map
    bool isGameOver = false;

    /// Scores kills by team 0 (`blue`) and by team 1 (`red`).
    static void GetPoint(int blue, int red);
    /// Changes the numbers of capture points held.
    static void GetBoost(int blue, int red);
    /// What a hit on an enemy adds to the shooter's own score.
    int GetUnitPoint(int team) const { return team == 0 ? Team0CubeCount : Team1CubeCount; }
    static int PointCorrection(int flags) { return flags; }
    void UpdatePointCube(Battalion::PointKey pointKey);
    /// Settles the match, once. `blue` is whether the player's team won.
    static void GameOver(bool blue);

private:
    struct Reward {
        int experience = 0;
        int coins = 0;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void UpdateTopInfo();
    void UpdateCubeUI();
    std::vector<Image*> FlagIcons(Battalion::PointKey pointKey) const;
    void RunDeathRaceClock();

    void UpdatePlayerInfo();
    void OnIconLoadDone(const Sprite& icon);
    static Reward PayOut(bool won, int kills, int deaths);
    void ShowFigures(int kills, int deaths, float score, Reward reward);
    void ShowResultScreen(bool won);

    Color Team0Color, Team1Color;
    Process Team0Pulse{0.5f}, Team1Pulse{0.5f};
};

/// Minutes and seconds, without a sign.
std::string ClockText(int seconds);

} // namespace Drevolt
