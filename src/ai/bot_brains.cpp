// A bot's life, and the orders that it gives as its squad's head.
#include "ai/bot_brains.h"

#include "combat/vehicles/vehicle.h"
#include "core/flow/system_core.h"
#include "core/match/unit_manager.h"
#include "engine/math/random.h"
#include "menus/level_manager.h"
#include "player/global_settings_manager.h"

namespace Drevolt {
namespace {

constexpr int kHighestBotLevel = 24;
constexpr float kRearSpawnChance = 0.3f;

} // namespace

bool BotBrains::PlaysHard() { return GlobalSettingsManager::GetSetting().AILevel != 0; }

void BotBrains::OnCreate() {
    AStartSeeker = Get<PathRequester>();
    AStartSeeker->onPath.Subscribe(this, [this](const NavPath& path) { NavDone(path); });
    AStartRadiusModifier = Get<CornerRadiusModifier>();
    AStartAlternatePathModifier = Get<AlternativePathModifier>();
    // Per-bot offsets for the sway and noise functions, without which all bots would wobble alike.
    StaggeredExecutionTime = Random::Range(0, 10);
    NoiseValue = Random::Range(0, 2 * kPi);
    flyMaxHeight = Random::Range(60, 100);
}

void BotBrains::OnStart() {
    unit->Level = Random::Index(1, kHighestBotLevel + 1);
    // Levels start at 1 and badges at 0, so level 24 loads badge 23. The icon is set when the load
    // completes, not on return.
    operationHandle = LevelManager::instance->LoadBadge(
        unit->Level - 1, this, [this](const LevelBadge& badge) { unit->LevelIcon = badge.sprite; });
}

GeneratePoint* BotBrains::SetStarting() {
    Self().tag = unit->team == 0 ? Tags::kBlue : Tags::kRed;
    return Random::Chance(kRearSpawnChance) ? UnitManager::RandomCreatePointForTeam(unit->team)
                                            : UnitManager::RandomFrontlineCreatePointForTeam(unit->team);
}

void BotBrains::Generation(Vec3) {
    // The same object lives again after death, so whatever the last life left behind is cleared
    // before AICoreLoop starts the routines that read it.
    aim = nullptr;
    aimCar = nullptr;
    haveFlyAim = obstaclesAhead = responder = PreventingRollovers = _fire = false;
    shootingProcess.Kill();
    AStartRadiusModifier->SetEnabled(false);
    lastPreventingRollovers = 0;
    ragdollAutokillProcess.Start();
    moveTimeoutProcess.Start();
    AICoreLoop();
}

// Each routine begins with a wait of its own, so that the bots of one wave do not all think in the same frame.
void BotBrains::AICoreLoop() {
    if (SystemCore::instance->BotsUseVehicles())
        StartVehicleLoops();
    StartRoutine(OrdersLoop());
    StartRoutine(FindAimLoop());
    StartRoutine(WeaponLoop());
    StartRoutine(FollowLoop());
    StartRoutine(InspectLoop());
}

void BotBrains::Over() {
    aim = nullptr;
    RemoveNav();
    // The member is emptied before Remove runs, so anything called back from there finds a bot
    // without a squad, and the local copy keeps the squad alive until Remove returns.
    if (const auto squad = std::exchange(brigade, nullptr))
        squad->Remove(*this);
    StopRoutines();
    CancelInvokes();
}

Vec3 BotBrains::TeamDir() const {
    // A bot alone has nobody to keep away from, and the test also keeps the division below from
    // dividing by zero.
    if (!brigade || brigade->parts.size() < 2)
        return {};
    Vec3 away;
    for (const BotBrains* member : brigade->parts)
        away += Position() - member->Position();
    // The bot's own entry adds a zero vector, hence the minus one. With two others 4 m and 2 m to
    // its left, the result is 3 m to the right.
    return away / float(brigade->parts.size() - 1);
}

void BotBrains::GesturesMoveOrder(Vec3 target) {
    CheckUp(target);
    unit->GestureMove();
}

Routine BotBrains::OrdersLoop() {
    co_await WaitSeconds(Random::Range(0.5f, 1));
    while (true) {
        // A bot that should find its own way but has had no path for the whole timeout is given a
        // fresh start.
        if (brigade && !haveNav && needOwnNav() && moveTimeoutProcess.TrueEnd())
            GeneratingTeams();
        if (IsTeamFirst())
            GiveOrders();
        co_await WaitSeconds(0.5f);
    }
}

void BotBrains::GiveOrders() {
    const auto squad = brigade; // boarding may split this bot off from it
    squad->UpdateOrganizeMark();
    squad->UpdateCarMode();
    // A flying crew gets new orders by the clock, without waiting for the squad to be done with
    // the old ones.
    if (unit->IsGetOn() && OnAir && planeNewOrderProcess.End()) {
        brigade->AttackInstructions();
        planeNewOrderProcess.Start();
    }
    LeaveVehicleIfWise();
    // Asked again because the calls above may have changed the squad or its head.
    if (!IsTeamFirst() || !brigade->Done())
        return;

    const Vehicle* vehicle = brigade->TeamCar;
    // Boarding cannot finish once the vehicle is gone or destroyed, so the squad is sent elsewhere
    // instead of waiting for it.
    if (brigade->mode == Squad::Mode::EnterVehicle && (!vehicle || vehicle->dead))
        brigade->AttackInstructions();
    ManageVehicle();
    // Once the squad is aboard, an empty driver's seat is filled by the head, or the vehicle would
    // stand still.
    if (!unit->stumble && brigade->TeamCar && brigade->noVacancies() && !brigade->TeamCar->HasDriver())
        unit->ChangeSeat(0);

    // Under fire a crew drives on: its orders stay as they were. One that has none yet, having just boarded, takes
    // them all the same, or it would sit where it boarded for as long as rounds flew past.
    const bool boardedUnderFire = brigade->noTeamCarNull() && unit->IsGetOn() && !OnAir && !haveNav;
    if (!brigade->isArmourCarShoot() || boardedUnderFire)
        Advance();
    else if (!brigade->noTeamCarNull())
        brigade->FullSearch(shootingDir);
}

void BotBrains::Advance() {
    Squad& squad = *brigade;
    GeneratePoint* nearest = squad.RecentGenerationPoints();
    if (!nearest)
        return;
    const bool nearestNeedsUs = squad.NeedMove2GeneratePoint(*nearest);
    // A nearer point that needs the squad takes precedence over its present goal, even in the
    // middle of a march.
    if (nearestNeedsUs && squad.generatePoint != nearest)
        return squad.AttackGeneratePoint(nearest);
    // The goal has been dealt with, so new instructions are drawn without waiting for the path to
    // end.
    if (!nearestNeedsUs && squad.generatePoint == nearest)
        return squad.AttackInstructions();

    // RideInsteadOfWalking comes last because it does more than test: it may send the squad to a
    // vehicle, which must not happen while an earlier order is still being carried out.
    if (haveNav || haveFlyAim || squad.mode == Squad::Mode::EnterVehicle || RideInsteadOfWalking())
        return;
    // The present goal is kept as long as it needs the squad, so a lost path does not change the
    // plan.
    if (squad.WithGeneratePoint() && squad.NeedMove2GeneratePoint(*squad.generatePoint))
        squad.RepeatAttackCommand();
    else
        squad.AttackInstructions();
}

} // namespace Drevolt
