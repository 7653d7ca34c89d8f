/*
 * Gives a squad bot its signals, its cover and its handling of supplies. A cover claim runs
 * through several methods: the two finders hand a point to RunToCover, which reserves it and sends
 * the bot off, NavDone checks that the path really leads there, and FindNavOver turns the claim
 * into an occupied position. The claim (tactical) and the arrival flag (inTacticalPoint) are
 * shared by looking, crouching, falling and navigation, and forgoTactical clears both together.
 * Methods that test just the flag go on to dereference the claim, so the flag must not outlive it.
 */
#include "ai/ai_brains.h"

#include "ai/tactical_points.h"
#include "combat/vehicles/surface_vehicles.h"
#include "combat/weapons/weapon.h"
#include "core/match/unit_manager.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr int kFramesBetweenSways = 5;
constexpr float kHelpingRange = 10; ///< m within which it supplies the player

} // namespace

void AIBrains::SetupParameters() {
    Level0 = kEasy;
    Level1 = kHard;
}

WeaponCatalogues::MultiPack AIBrains::GetPreSet() {
    return {.primary = WeaponCatalogues::EntryNamed(Random::Pick(MainGunName)),
            .secondary = WeaponCatalogues::EntryNamed(Random::Pick(PistolName)),
            .gear1 = WeaponCatalogues::EntryNamed(Random::Pick(ItemName))};
}

void AIBrains::ChangeGun(Weapon* weapon) {
    BotBrains::ChangeGun(weapon);
    unit->GetAnimator->SetFloat("lean", sideways);
}

void AIBrains::Over() {
    forgoTactical();
    BotBrains::Over();
}

void AIBrains::UpdateSway() {
    // The sway is sampled on every fifth frame and held in between, since Across() returns the
    // stored vector. Fatigue widens it: at an endurance of 0.5, half of MaxSloshAim is added to
    // MinSloshAim.
    if (Time::FrameCount() % kFramesBetweenSways == 0)
        FacingDirectionTemp = Swayed(Skill().MinSloshAim + Skill().MaxSloshAim * endurance);
}

// Its squad.

void AIBrains::SetTeam(std::shared_ptr<Squad> squad) {
    BotBrains::SetTeam(std::move(squad));
    if (IsTeamFirst())
        GesturesRegroup();
    else
        GesturesHailLeaderSlow();
}

void AIBrains::GesturesHailLeaderSlow() {
    // The random delay keeps a newly formed squad from waving in unison. Aim and squad are tested
    // when the gesture fires, not here, because either may change in the meantime.
    Invoke("GesturesHailLeader", Random::Range(0.6f, 1.5f), [this] { GesturesHailLeader(); });
}

void AIBrains::GesturesHailLeader() {
    if (aim || !brigade)
        return;
    CheckUp(brigade->head->unit->GetPosition());
    unit->GestureHail();
}

void AIBrains::GesturesHailPlayer() {
    if (aim || !UnitManager::instance->mainPlayer)
        return;
    CheckUp(UnitManager::instance->mainPlayer->GetCenterPosition());
    unit->GestureHail();
}

bool AIBrains::needOwnNav() const { return brigade->withOperational && !unit->IsPassenger() && !inTacticalPoint; }

void AIBrains::GeneratingTeams() {
    brigade->hiveOff({this});
    moveTimeoutProcess.Start();
}

// Cover.

bool AIBrains::tryTacticalDir(Vec3 direction) {
    forgoTactical();
    return RunToCover(TacticalPointManager::instance->NearestAvailablePointDirectionJob(Position(), direction));
}

bool AIBrains::trytryTacticalPoint(Vec3 position) {
    forgoTactical();
    // The old path goes before a new one is asked for. If no point is free the bot still walks to
    // the position, and false tells the caller that it has no cover.
    RemoveNav();
    if (RunToCover(TacticalPointManager::instance->NearestAvailablePoint(position)))
        return true;
    Move(position);
    return false;
}

bool AIBrains::RunToCover(TacticalPoint* point) {
    // Overwrites the claim without releasing the earlier one, so callers run forgoTactical first;
    // otherwise the old point would stay marked as in use.
    tactical = point;
    if (!point)
        return false;
    point->underUse = true;
    Move(point->Position());
    beganRush();
    return true;
}

void AIBrains::forgoTactical() {
    inTacticalPoint = false;
    // Emptying the claim before freeing the point makes a second call harmless: it finds null and
    // does nothing.
    if (TacticalPoint* point = std::exchange(tactical, nullptr))
        point->underUse = false;
}

void AIBrains::NavDone(const NavPath& path) {
    BotBrains::NavDone(path);
    // A split from a dug-in squad leaves the claim behind; only a path that leads there may end there.
    constexpr float kLeadsThere = 3;
    if (path.error || !tactical)
        return;
    // A path whose goal is 5 m from the claimed point frees the claim. One that ends 2 m away
    // keeps it, and the point itself is added as a last corner so that the bot stops exactly
    // there.
    if (Distance(lastMovePoint, tactical->Position()) > kLeadsThere)
        forgoTactical();
    else if (!inTacticalPoint)
        AStartPath.push_back(tactical->Position());
}

void AIBrains::FindNavOver() {
    // Reaching the end of a path with a claim still held counts as arrival, which is why NavDone
    // has to drop claims that the path does not serve. The timer started here holds back
    // investigating, and OnEngaged restarts it.
    if (tactical) {
        CheckDir(tactical->Forward());
        inTacticalPoint = true;
        stayInTacticalPointProcess.Start();
        EndRush();
    }
    BotBrains::FindNavOver();
}

void AIBrains::FreeFallOver() {
    // A fall may have carried the bot off its point, so it walks back to the cover it still holds.
    if (inTacticalPoint)
        Move(tactical->Position());
    else
        NewPath();
}

void AIBrains::OnEngaged() {
    if (inTacticalPoint)
        stayInTacticalPointProcess.Start();
}

Vec3 AIBrains::IdleLookDirection() {
    return inTacticalPoint ? tactical->Forward() + Random::InUnitSphere() * 0.1f : BotBrains::IdleLookDirection();
}

bool AIBrains::Squat() {
    return inTacticalPoint && tactical->pose == TacticalPoint::TacticalPose::Crouch && (Reloading() || isCoolDown());
}

// Equipment.

bool AIBrains::HandleEquipment() {
    ReplaceDryWeapon();
    if (unit->isPilot() && dynamic_cast<FourWheeled*>(unit->RiddenVehicle())) {
        // obstaclesAhead comes from SenseFriendsAhead. Returning true here also keeps the driver
        // from handing out supplies.
        _fire = obstaclesAhead; // the horn
        return true;
    }
    if (aim || !brigade)
        return false;
    // Ammunition goes first: the medical kit is considered when the ammo box is absent or HandOut
    // turned it down.
    return (unit->haveAmmoBox && HandOut(unit->ammoBoxPocket, Platoon().TeammatesNeedBullets(),
                                         [](const Unit& player) { return player.needHelp; })) ||
           (unit->haveMedipack && HandOut(unit->medipackPocket, Platoon().TeammatesNeedTherapy(),
                                          [](const Unit& player) { return player.HP < kWounded; }));
}

void AIBrains::ReplaceDryWeapon() {
    if (!unit->usingWeapon || unit->usingWeapon->HasAnyAmmo())
        return;
    if (aim && WithTheRightWeapon(*aim))
        return ChangeGunToRight(*aim);
    // Without a target, or with no weapon that suits it, LoseAim also brings back the first gun
    // unless the bot is stumbling.
    LoseAim();
}

bool AIBrains::HandOut(int pocket, bool squadNeedsIt, bool (*needs)(const Unit&)) {
    const Weapon* supply = unit->AllWeapon[pocket];
    const Unit* player = UnitManager::instance->mainPlayer;
    const bool playerNeedsIt = player && !player->WhetherDead && player->team == unit->team && needs(*player) &&
                               Distance(player->GetPosition(), unit->GetPosition()) < kHelpingRange;
    if (!supply || !supply->AmmoFull() || (!squadNeedsIt && !playerNeedsIt))
        return false;
    // Handing out takes at least two calls. The first draws the supply and returns, and a later
    // one, with the supply in hand, may use it.
    if (unit->usingWeapon != supply) {
        unit->ChangeWeapon(pocket);
        return true;
    }
    if (playerNeedsIt)
        CheckUp(player->GetPosition());
    // About half of the calls press the trigger, and none do while the bot is still running to
    // cover.
    _fire = Random::Chance(0.5f) && !inProcessTactical();
    return true;
}

Vec3 AIBrains::FiringDirection() {
    // A mounted gun fires where its muzzle points, while a hand weapon follows the swayed facing.
    const bool mounted = unit->auditorium && unit->auditorium->haveToolUse();
    return mounted ? unit->usingWeapon->parameters.sparksPos->Forward() : Across();
}

} // namespace Drevolt
