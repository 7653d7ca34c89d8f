// The table of both teams on the result screen.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace Drevolt {

class Unit;

/// The cells of a row share a parent, which is shown only when the row is filled.
class GameOverUIPanel : public Component {
public:
    /// The player's own row, kept in sight at the foot of his team's list while his row in it is out of view.
    struct OwnRow {
        Ref<Label> place, name, kills, score;
        Ref<Image> icon;
        Color ink, ownInk;       ///< of the names in the lists, and of his own there
        Ref<RectTransform> list; ///< the viewport of his team's list
    };

    Refs<Unit> PlayerTeam, EnemyTeam;
    Refs<Label> PlayerTeamNames, EnemyTeamNames;
    Refs<Image> PlayerTeamLevelIcon, EnemyTeamLevelIcon;
    Refs<Label> PlayerTeamKillCount, EnemyTeamKillCount;
    Refs<Label> PlayerTeamScore, EnemyTeamScore;
    OwnRow ownRow;

    static void MoreGameBtn();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    Ref<RectTransform> ownListRow_; ///< his row in the list
};

/// Marks the panel that a dead player sees.
class DieUIPanel : public Component {};

} // namespace Drevolt
