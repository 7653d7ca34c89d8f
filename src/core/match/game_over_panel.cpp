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

void FillRows(const Refs<Unit>& team, const Refs<Label>& names, const Refs<Image>& icons, const Refs<Label>& kills,
              const Refs<Label>& scores) {
    for (std::size_t row = 0; row < std::min(team.size(), names.size()); ++row) {
        const Unit& unit = *team[row];
        names[row]->Self().Parent()->SetActive(true);
        names[row]->SetText(Label::Literal(unit.nickName) + (unit.isAI ? "" : Texts::Get("Game/You")));
        icons[row]->sprite = unit.LevelIcon;
        kills[row]->SetText(std::to_string(unit.killCount));
        scores[row]->SetText(fmt::format("{}", unit.Score));
    }
}

} // namespace

void GameOverUIPanel::OnEnable() {
    Mixer::SetLevel(MixerGroup::Effects, Mixer::kMuted);
    PlayerTeam.clear();
    EnemyTeam.clear();
    for (Unit* unit : UnitManager::instance->AllUnitForRank)
        if (unit)
            (unit->team == 0 ? PlayerTeam : EnemyTeam).push_back(unit);
    FillRows(PlayerTeam, PlayerTeamNames, PlayerTeamLevelIcon, PlayerTeamKillCount, PlayerTeamScore);
    FillRows(EnemyTeam, EnemyTeamNames, EnemyTeamLevelIcon, EnemyTeamKillCount, EnemyTeamScore);
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->showInterstitial();
    SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().MissionCompleteScene);
}

void GameOverUIPanel::OnDisable() {
    Mixer::SetLevel(MixerGroup::Music, 0);
    Mixer::SetLevel(MixerGroup::Effects, 0);
}

void GameOverUIPanel::MoreGameBtn() {
    SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().PauseMoreBtn);
}

} // namespace Drevolt
