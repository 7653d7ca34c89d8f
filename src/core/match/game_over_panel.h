// The table of both teams on the result screen.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Drevolt {

class Unit;

/// The cells of a row share a parent, which is shown only when the row is filled.
class GameOverUIPanel : public Component {
public:
    Refs<Unit> PlayerTeam, EnemyTeam;
    Refs<Label> PlayerTeamNames, EnemyTeamNames;
    Refs<Image> PlayerTeamLevelIcon, EnemyTeamLevelIcon;
    Refs<Label> PlayerTeamKillCount, EnemyTeamKillCount;
    Refs<Label> PlayerTeamScore, EnemyTeamScore;

    static void MoreGameBtn();

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks the panel that a dead player sees.
class DieUIPanel : public Component {};

} // namespace Drevolt
