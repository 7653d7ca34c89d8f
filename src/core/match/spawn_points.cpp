/*
 * Finds places for soldiers to enter the battle and moves capture points from team to team. Once a
 * second UpdateOwner counts the living units around a capture point, marks the contested spots
 * that an enemy threatens, and hands the counts to ShiftControl, which calls SetOwner when control
 * runs out. SetOwner passes the change on to the scoreboard and the minimap. Between counts
 * GetSpawnPosition relies on the contested state and the spot flags that the last one left.
 */
#include "core/match/spawn_points.h"

#include "core/flow/system_core.h"
#include "core/geometry.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "player/hud/minimap.h"
#include "player/hud/operating_interface.h"

namespace Drevolt {
namespace {

constexpr float kScatter = 3;               ///< m around a point that has no spots
constexpr float kControlPerSoldier = 0.05f; ///< each second, for each soldier of the margin
// Above 0, because UpdateOwner hides the flag at 0.
constexpr float kFreshControl = 0.01f;
constexpr float kUnsafeBearing = 0.8f; ///< cosine: a spot this close to an attacker's bearing is unsafe

void HideMarkers(const Object* spots) {
    if (spots)
        for (Renderer* marker : spots->AllInTree<Renderer>())
            marker->SetEnabled(false);
}

/// The strip's texture has a band for nobody, one for team 0 and one for team 1.
float StripOffset(int owner, float control) {
    constexpr float kBand = 0.3333f;
    if (owner == 1)
        return 2 * kBand + kBand * control;
    // As control goes from 0 to 1, the offset runs from 0.3333 to 0 for nobody and from 0.9999 to
    // 0.6666 for team 0, while team 1 above runs from 0.6666 to 0.9999.
    return (owner == 0 ? 3 : 1) * kBand - kBand * control;
}

} // namespace

void GeneratePoint::OnCreate() { HideMarkers(GeneratePointParent); }

Vec3 GeneratePoint::GetSpawnPosition() const { return RandomSpawnPointPosition(); }

Vec3 GeneratePoint::RandomSpawnPointPosition() const {
    if (!GeneratePointParent || GeneratePointParent->ChildCount() == 0)
        return RandomPosition();
    return Random::Pick(GeneratePointParent->Children())->Position();
}

Vec3 GeneratePoint::RandomPosition() const {
    const Vec3 candidate = Position() + Flat(Random::InUnitSphere()) * kScatter;
    // Cast from 3 m up, so ground that rises above the point by less than that is still hit.
    // Without a hit the point's own height is used.
    const auto ground = Physics::Raycast({candidate + kUp * kScatter, kDown});
    return ground ? ground->point : candidate;
}

bool GeneratePoint::IsFrontLine() const {
    return std::ranges::any_of(nearGeneratePoints, [this](const GeneratePoint* near) { return near->Team != Team; });
}

void Battalion::OnCreate() {
    GeneratePoint::OnCreate();
    HideMarkers(ParentNodeOfGeneratePoint);
    // Entry i belongs to child i, and the flags take the same length; GetSafeSpawnPosition turns
    // the index of a flag back into a child.
    if (ParentNodeOfGeneratePoint)
        for (const Object* spot : ParentNodeOfGeneratePoint->Children())
            contestedSpawnpointFlatDirection.push_back(Normalized(Flat(spot->Position() - Position())));
    ClearContestedSpawnpointSafeFlags();
    meshRenderOfFlag->SetActive(true);
    flagRenderer = meshRenderOfFlag->Get<Renderer>();
}

void Battalion::OnStart() {
    const SystemCore& core = *SystemCore::instance;
    // Neutral is left out, as 1 - (-1) would give team 2.
    if (core.transpositionMode && Team != kNeutral)
        Team = 1 - Team;
    SetOwner(Team);
    if (Team == kNeutral && core.overturnMode)
        SetOwner(1);
    else if (Team == kNeutral)
        control = 0;
    SettlementInterface::instance->UpdatePointCube(pointKey);
    InvokeRepeating("UpdateOwner", 1, 1, [this] { UpdateOwner(); });
}

Vec3 Battalion::GetSpawnPosition() const {
    return isContested ? GetSafeSpawnPosition() : GeneratePoint::GetSpawnPosition();
}

Vec3 Battalion::GetSafeSpawnPosition() const {
    const int count = int(contestedSpawnpointIsSafe.size());
    if (count == 0)
        return GeneratePoint::GetSpawnPosition();
    const int start = Random::Index(0, count);
    int tried = 0;
    // With 4 spots, a start at 3 and spots 3 and 0 unsafe, tried stops at 2 and gives spot (3 + 2)
    // % 4 = 1. If none is safe, tried reaches count and the random start itself is used.
    while (tried < count && !contestedSpawnpointIsSafe[(start + tried) % count])
        ++tried;
    return ParentNodeOfGeneratePoint->Child((start + tried) % count).Position();
}

void Battalion::SetOwner(int team) {
    // Team changes before GetBoost runs, since that may end the match on whether each side still
    // has a point.
    const int previous = std::exchange(Team, team);
    pendingOwner = team;
    flagRenderer->OwnMaterial().SetColor("_BaseColor", Lerp(PresetColors::GetPreset(team), kBlack, 0.2f));
    // Setting the owner that it already has counts the point once more: that is how it is counted at the start.
    const auto change = [&](int side) { return team == side ? 1 : previous == side ? -1 : 0; };
    SettlementInterface::GetBoost(change(0), change(1));
    MinimapManager::UpdateGeneratePointBtns();
}

void Battalion::UpdateOwner() {
    if (!canTakeOver)
        return;
    isContested = false;
    ClearContestedSpawnpointSafeFlags();
    std::array<int, 2> present{};
    bool playerInRadius = false;
    for (const Unit* unit : UnitManager::AliveUnitInRange(Position(), TakeOverRadius)) {
        ++present[unit->team];
        playerInRadius |= !unit->isAI;
        if (unit->team != Team) {
            isContested = true;
            UpdateContestedSpawnpointSafeFlags(*unit);
        }
    }
    ShiftControl(present[0], present[1]);
    if (isContested)
        unsafeAction.Start();
    ShowToPlayer(playerInRadius);
    flagRenderer->SetEnabled(control > 0);
}

void Battalion::ShiftControl(int blueCount, int redCount) {
    if (blueCount + redCount == 0)
        return;
    const int leader = redCount > blueCount ? 1 : 0;
    const float step = float(std::abs(blueCount - redCount)) * kControlPerSoldier;
    if (leader == pendingOwner) {
        control = std::min(control + step, 1.0f);
        return;
    }
    // Five red against two blue on a blue point take off 3 * 0.05 = 0.15 a second, so from 1 it
    // falls to red on the seventh count.
    control -= step;
    if (control <= 0) {
        SetOwner(leader);
        control = kFreshControl;
    }
}

void Battalion::ShowToPlayer(bool playerInRadius) {
    const bool wasInRadius = std::exchange(playerWasInRadius, playerInRadius);
    OperatingInterface* hud = OperatingInterface::instance;
    if (!hud)
        return;
    if (playerInRadius && !wasInRadius)
        hud->OpenProcessUI();
    if (playerInRadius)
        hud->UpdateProcessUI(control, Team);
    else if (wasInRadius)
        hud->CloseProcessUI();
}

void Battalion::ClearContestedSpawnpointSafeFlags() {
    contestedSpawnpointIsSafe.assign(contestedSpawnpointFlatDirection.size(), true);
}

void Battalion::UpdateContestedSpawnpointSafeFlags(const Unit& attacker) {
    const Vec3 bearing = Normalized(Flat(attacker.GetPosition() - Position()));
    // A spot 30 degrees off the attacker's bearing gives 0.87 and is unsafe; at 45 degrees it
    // gives 0.71 and is kept. Distance plays no part.
    for (std::size_t spot = 0; spot < contestedSpawnpointIsSafe.size(); ++spot)
        if (Dot(bearing, contestedSpawnpointFlatDirection[spot]) >= kUnsafeBearing)
            contestedSpawnpointIsSafe[spot] = false;
}

void Battalion::OnFrame() {
    for (Renderer* quad : quads) {
        Material& strip = quad->OwnMaterial();
        // Control moves in steps, once a second; closing part of the gap on each frame makes the
        // strip slide instead.
        strip.offset = Lerp(strip.offset, {0, StripOffset(pendingOwner, control)}, Time::Delta());
    }
}

} // namespace Drevolt
