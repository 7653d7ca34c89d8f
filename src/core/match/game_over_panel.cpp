/*
 * Shows the result of a match when the panel is enabled. It splits the ranked units into two
 * teams, fills a list for each, and, where the layout has an own row, keeps the player's standing
 * visible while his list row is scrolled out of sight. Effects stay muted until the panel is
 * disabled.
 */
#include "core/match/game_over_panel.h"

#include <fmt/format.h>

#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "engine/audio/mixer.h"
#include "engine/platform/texts.h"
#include "services/ad_coordinator.h"
#include "services/send_to_android.h"

namespace Drevolt {
namespace {

std::string NameOf(const Unit& unit) {
    return Label::Literal(unit.nickName) + (unit.isAI ? "" : Texts::Get("Game/You"));
}

void FillRows(const Refs<Unit>& team, const Refs<Label>& names, const Refs<Image>& icons, const Refs<Label>& kills,
              const Refs<Label>& scores, const GameOverUIPanel::OwnRow& own) {
    // Stops at the shorter of the two: surplus units are not listed, and surplus rows stay as they
    // were. The icon, kill and score lists are indexed alike, so they must be at least as long as
    // the filled part of the names.
    for (std::size_t row = 0; row < std::min(team.size(), names.size()); ++row) {
        const Unit& unit = *team[row];
        names[row]->Self().Parent()->SetActive(true);
        names[row]->SetText(NameOf(unit));
        if (own.name) // he finds himself in the list as well
            names[row]->color = unit.isAI ? own.ink : own.ownInk;
        icons[row]->sprite = unit.LevelIcon;
        kills[row]->SetText(std::to_string(unit.killCount));
        scores[row]->SetText(fmt::format("{}", unit.Score));
    }
}

/// Fills the kept row with the player and his place in his team, and gives his row in the list; none when he is not
/// in that team.
RectTransform* FillOwnRow(const GameOverUIPanel::OwnRow& own, const Refs<Unit>& team, const Refs<Label>& names) {
    const auto found = std::ranges::find_if(team, [](const Ref<Unit>& unit) { return !unit->isAI; });
    const std::size_t place = found - team.begin();
    // Also none when he ranks below the last row of the list. The kept row is then not filled, and
    // OnLateFrame hides it.
    if (found == team.end() || place >= names.size())
        return nullptr;
    const Unit& player = **found;
    // Places count from 0 but are shown from 1: the third unit has place 2 and reads "3".
    own.place->SetText(std::to_string(place + 1));
    own.name->SetText(NameOf(player));
    own.icon->sprite = player.LevelIcon;
    own.kills->SetText(std::to_string(player.killCount));
    own.score->SetText(fmt::format("{}", player.Score));
    return &RectOf(*names[place]->Self().Parent());
}

} // namespace

void GameOverUIPanel::OnEnable() {
    Mixer::SetLevel(MixerGroup::Effects, Mixer::kMuted);
    // The panel may be enabled again, and the lists would otherwise hold the units twice.
    PlayerTeam.clear();
    EnemyTeam.clear();
    for (Unit* unit : UnitManager::instance->AllUnitForRank)
        if (unit)
            (unit->team == 0 ? PlayerTeam : EnemyTeam).push_back(unit);
    FillRows(PlayerTeam, PlayerTeamNames, PlayerTeamLevelIcon, PlayerTeamKillCount, PlayerTeamScore, ownRow);
    FillRows(EnemyTeam, EnemyTeamNames, EnemyTeamLevelIcon, EnemyTeamKillCount, EnemyTeamScore, ownRow);
    if (ownRow.name) {
        ownListRow_ = FillOwnRow(ownRow, PlayerTeam, PlayerTeamNames);
        // Settles the kept row's visibility at once instead of leaving it to the next late frame.
        OnLateFrame();
    }
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->showInterstitial();
    SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().MissionCompleteScene);
}

void GameOverUIPanel::OnDisable() {
    Mixer::SetLevel(MixerGroup::Music, 0);
    Mixer::SetLevel(MixerGroup::Effects, 0);
}

void GameOverUIPanel::OnLateFrame() {
    if (!ownRow.name)
        return;
    bool inView = true;
    if (ownListRow_) {
        const Rect row = ownListRow_->ScreenBounds(), view = ownRow.list->ScreenBounds();
        // The intersection equals the row only when the row lies wholly inside the view. A row cut
        // by the list's edge counts as out of view, so the kept row appears.
        inView = row.Intersection(view) == row;
    }
    ownRow.name->Self().Parent()->SetActive(!inView);
}

void GameOverUIPanel::MoreGameBtn() {
    SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().PauseMoreBtn);
}

} // namespace Drevolt
