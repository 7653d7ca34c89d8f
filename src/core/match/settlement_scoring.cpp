// The scoreboard while the match runs.
#include <fmt/format.h>

#include "core/flow/system_core.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"

namespace Drevolt {
namespace {

// GetPoint spells the same number out in its "/10", so the two must change together.
constexpr int kLoneWolfField = 10;
constexpr float kOpeningGrace = 1; ///< s in which the points are still being counted

Color FlagColor(int team) {
    if (team == kNeutral)
        return kWhite;
    return team == 1 ? Color{0.827451f, 0.509804f, 0.223529f} : Color{0.2f, 0.392157f, 0.839216f};
}

// Paints the bars white at normalization() 0 and in the team's own colour at 1. Once the pulse has
// ended they are left alone.
void Flash(Process& pulse, Color own, std::initializer_list<Image*> bars) {
    if (!pulse.End())
        for (Image* bar : bars)
            bar->color = Lerp(kWhite, own, pulse.normalization());
}

} // namespace

// The minutes wrap after an hour: 3725 s gives 02:05. Past the limit of a tied death race the
// seconds are negative, so the clock counts up again.
std::string ClockText(int seconds) {
    return fmt::format("{:02}:{:02}", std::abs(seconds) / 60 % 60, std::abs(seconds) % 60);
}

void SettlementInterface::OnCreate() {
    instance = this;
    // Read before any pulse runs, as Flash overwrites the colours of the bars.
    Team0Color = blueBar->color;
    Team1Color = redBar->color;
    for (Image* screen : {victoryScreen, DeathRacevictoryScreen, LoneWolfvictoryScreen})
        screen->Self().SetActive(false);
    UpdateTopInfo();
}

void SettlementInterface::OnStart() {
    const SystemCore& core = *SystemCore::instance;
    if (!core.LoneWolfMode && !core.DeathRaceMode)
        return;
    ScorePanel->SetActive(false);
    LoneWolfPanel->SetActive(core.LoneWolfMode);
    DeathRacePanel->SetActive(!core.LoneWolfMode);
}

void SettlementInterface::UpdateTopInfo() {
    for (Label* label : {blueScoreText, DVblueScoreText, DeathRaceBlueScore})
        label->SetText(std::to_string(Team0Point));
    for (Label* label : {redScoreText, DVredScoreText, DeathRaceRedScore})
        label->SetText(std::to_string(Team1Point));

    // Each bar grows from its own edge until they meet; from then on their boundary shows the lead.
    const float goal = float(SystemCore::instance->ClosingScore), blue = float(Team0Point), red = float(Team1Point);
    const bool met = blue + red >= goal;
    // With a goal of 100, 30 against 20 have not met: blue ends at 0.3 and red starts at 0.8. At
    // 80 against 60 both stop at (80 + 100 - 60) / 200 = 0.6. When the sum just equals the goal,
    // both formulas give blue / goal, so nothing jumps.
    const float boundary = Clamp01((blue + goal - red) / (2 * goal));
    for (Image* bar : {blueBar, DeathRaceblueBar})
        RectOf(*bar).anchorMax.x = met ? boundary : blue / goal;
    for (Image* bar : {redBar, DeathRaceredBar})
        RectOf(*bar).anchorMin.x = met ? boundary : 1 - red / goal;
    intercept->SetEnabled(met);
    RectOf(*intercept).anchorMin.x = RectOf(*intercept).anchorMax.x = boundary;
}

void SettlementInterface::GetPoint(int blue, int red) {
    SettlementInterface& board = *instance;
    // With 3 points held a kill adds 3; with none it adds nothing, though it still counts as a
    // kill below.
    board.Team0Point += board.Team0CubeCount * blue;
    board.Team1Point += board.Team1CubeCount * red;
    if (blue > 0) {
        ++board.BlueKillCount;
        board.Team0Pulse.Start();
        if (SystemCore::instance->LoneWolfMode)
            board.LoneWolfAliveCount->SetText(std::to_string(kLoneWolfField - board.BlueKillCount) + "/10");
    }
    if (red > 0) {
        ++board.RedKillCount;
        board.Team1Pulse.Start();
    }
    board.UpdateTopInfo();
    const int lead = board.Team0Point - board.Team1Point;
    if (std::abs(lead) >= SystemCore::instance->ClosingScore)
        GameOver(lead >= 0);
}

void SettlementInterface::GetBoost(int blue, int red) {
    SettlementInterface& board = *instance;
    board.Team0CubeCount += blue;
    board.Team1CubeCount += red;
    // The flag icons are recoloured a second later, from whatever owners the points have then.
    board.Invoke("UpdateCubeUI", 1, [&board] { board.UpdateCubeUI(); });
    board.UpdateTopInfo();
    // Each capture point reports its owner as it starts. Until all have done so, a team could seem
    // to hold none and lose at once.
    if (SystemCore::instance->lapse() <= kOpeningGrace)
        return;
    if (!UnitManager::HasCreatePoint(0))
        GameOver(false);
    else if (!UnitManager::HasCreatePoint(1))
        GameOver(true);
}

std::vector<Image*> SettlementInterface::FlagIcons(Battalion::PointKey pointKey) const {
    const std::string name = "Point" + Battalion::NameOf(pointKey);
    std::vector<Image*> icons;
    for (Image* icon : FlagPoint)
        if (icon->Self().name.find(name) != std::string::npos)
            icons.push_back(icon);
    return icons;
}

void SettlementInterface::UpdatePointCube(Battalion::PointKey pointKey) {
    // Each capture point calls this as it starts, so the points on the map decide which icons are
    // shown.
    ++cubeCount;
    for (Image* icon : FlagIcons(pointKey))
        icon->Self().SetActive(true);
}

void SettlementInterface::UpdateCubeUI() {
    // Only the last icon that matches a point takes its owner's colour; plain spawn areas have no
    // icon and are passed over.
    for (const Ref<GeneratePoint>& point : UnitManager::instance->CreatePoints)
        if (const auto* flag = point.As<Battalion>())
            if (const std::vector<Image*> icons = FlagIcons(flag->pointKey); !icons.empty())
                icons.back()->color = FlagColor(flag->Team);
}

void SettlementInterface::OnFrame() {
    Flash(Team0Pulse, Team0Color, {blueBar, DeathRaceblueBar});
    Flash(Team1Pulse, Team1Color, {redBar, DeathRaceredBar});
    if (SystemCore::instance->DeathRaceMode)
        RunDeathRaceClock();
}

void SettlementInterface::RunDeathRaceClock() {
    // Cut to whole seconds, so the match can end with up to a second left. On a tie this stays at
    // or below 0 until a change in the score decides it.
    const int secondsLeft = int(SystemCore::instance->DeathRaceTimeLimit - SystemCore::instance->lapse());
    DeathRaceTime->SetText(ClockText(secondsLeft));
    if (secondsLeft <= 0 && Team0Point != Team1Point) // a tie plays on
        GameOver(Team0Point > Team1Point);
}

} // namespace Drevolt
