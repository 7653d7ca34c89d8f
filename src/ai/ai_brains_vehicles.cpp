// When a squad takes a vehicle and gives it up, and what its driver watches for.
#include "ai/ai_brains.h"
#include "combat/vehicles/heliport.h"
#include "combat/vehicles/surface_vehicles.h"
#include "core/match/unit_manager.h"
#include "core/units/receiving_shots.h"
#include "core/world/day_night.h"
#include "engine/math/random.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

// In metres.
constexpr float kSearchRange = 150;
constexpr float kBoardingRange = 4;
constexpr float kJoinPlayerRange = 8;
constexpr float kDismountRange = 40; ///< from the goal, under fire

constexpr std::uint32_t kSlopePenalty = 100000;
constexpr int kAccidentsTolerated = 3;

template <class Kind> bool Is(const Vehicle& vehicle) { return dynamic_cast<const Kind*>(&vehicle); }

/// On the ground and tilted past where its rotor could ever lift it off again; a land vehicle in that state stops
/// moving and is given up for that, but a helicopter has no such test.
bool HasToppled(const heliport& helicopter) {
    constexpr float kUprightEnough = 0.5f; ///< of the up axis, pointing up: 60 degrees of tilt
    return !helicopter.flightStatus && helicopter.Self().Up().y < kUprightEnough;
}

} // namespace

void AIBrains::StartVehicleLoops() {
    StartRoutine(ObstacleDetection());
    StartRoutine(CarriersLoop());
}

Refs<Vehicle> AIBrains::noCarCanUse() const {
    const auto distanceTo = [here = unit->GetCenterPosition()](const Vehicle* it) {
        return Distance(it->Position(), here);
    };
    Refs<Vehicle> usable = UnitManager::instance->vehicles;
    std::erase_if(usable, [&](const Vehicle* vehicle) {
        // A negative ownerTeam means that no side holds the vehicle, so either team may take it.
        return !vehicle->AiShouldEnter() || (vehicle->ownerTeam >= 0 && vehicle->ownerTeam != unit->team) ||
               distanceTo(vehicle) > kSearchRange;
    });
    std::ranges::stable_sort(usable, {}, distanceTo);
    return usable;
}

bool AIBrains::RideInsteadOfWalking() {
    if (!brigade->noTeamCarNull()) {
        for (Vehicle* vehicle : noCarCanUse()) {
            // The list runs from near to far, and a vehicle claimed by the player ends the search
            // for a bot of another team instead of being skipped, so nothing beyond it is
            // considered.
            if (vehicle->claimedByPlayer && unit->team != PlayerInput::Group)
                break;
            // The whole squad must fit. The claim counts towards the seats: a squad of four can
            // take a claimed vehicle with three empty ones, as 3 + 1 reaches 4.
            if (vehicle->EmptySeats() + vehicle->claimedByPlayer >= int(brigade->parts.size())) {
                Platoon().getOn(*vehicle);
                return true;
            }
        }
    }
    return unit->IsPassenger(); // he goes where he is driven
}

void AIBrains::ManageVehicle() {
    const Unit* player = UnitManager::instance->mainPlayer;
    Vehicle* players = player ? player->RiddenVehicle() : nullptr;
    // A non-null players implies a non-null player, so the distance can be measured without
    // another test. The squad joins the player's vehicle when this bot, its head, stands within 8
    // m of him.
    if (!brigade->noTeamCarNull() && brigade->mode == Squad::Mode::Moving && players && !players->IsFull() &&
        players->HasUnclaimedSeats() && Distance(player->GetPosition(), unit->GetPosition()) < kJoinPlayerRange)
        Platoon().getOn(*players);
    if (brigade->TeamCar && brigade->TeamCar->burning)
        Platoon().getOff();
}

void AIBrains::LeaveVehicleIfWise() {
    const Vehicle* vehicle = unit->RiddenVehicle();
    // The crew gets out under fire when the goal is near: at 39 m it dismounts, at 40 m it stays
    // aboard and drives on.
    if (!vehicle || !vehicle->exitWhenTakingFire || !brigade->isArmourCarShoot() ||
        Distance(unit->GetPosition(), lastMovePoint) >= kDismountRange)
        return;
    if (brigade->TeamCar)
        brigade->TeamCar->MarkTakingFire();
    Platoon().getOff();
}

void AIBrains::MoveToCar(Vehicle& vehicle) {
    // The claim on the vehicle is recorded along with the walk, because BoardIfClose acts on
    // aimCar once the bot is near.
    aimCar = vehicle;
    Move(vehicle.Position());
}

void AIBrains::GoOffCar() {
    aimCar = nullptr;
    if (unit->auditorium)
        unit->GetOff();
}

void AIBrains::GetOn(Chair* seat) {
    // Whoever takes the controls becomes the squad's head, since orders are given by the head and
    // have to reach the one who steers.
    if (seat->Steers() && brigade)
        brigade->BeHead(*this);
    const Vehicle& vehicle = *seat->vehicle;
    // These two flags choose the rules for the rest of the ride: CheckOnVehicle reads them to
    // decide between water, air and land handling.
    OnAir = Is<heliport>(vehicle);
    OnWater = Is<Boat>(vehicle);
    if (OnWater) {
        // Boats and land vehicles change the path seeker in different ways, while a helicopter
        // leaves it as it was.
        AStartSeeker->ending = PathRequester::Ending::Exact;
    } else if (!OnAir) {
        AStartSeeker->tagPenalties[0] = kSlopePenalty;
        AStartRadiusModifier->radius = vehicle.pathingRadius;
        // An ArmouredCar gets the corner modifier even with a pathing radius of 0, other land
        // vehicles when theirs is above 0.
        AStartRadiusModifier->SetEnabled(Is<ArmouredCar>(vehicle) || vehicle.pathingRadius > 0);
        AStartAlternatePathModifier->SetEnabled(true);
    }
}

Vec4 AIBrains::HelicopterMove() {
    // The aircraft keeps to its take-off controls until the squad has filled its places and the
    // take-off timer has run out. A bot without a squad waits for the timer alone.
    if ((brigade && !brigade->noVacancies()) || !planeTakeoffProcess.TrueEnd())
        return TakeOffControls();
    const auto& helicopter = static_cast<heliport&>(*unit->RiddenVehicle());
    // An obstacle along the present velocity overrides steering for this call, so the attack run
    // resumes once the way is free.
    if (helicopter.IsObstructed(helicopter.Velocity(), 10))
        return {0, 1, 0, 0};
    return SteerFlight(*helicopter.rigidbody);
}

bool AIBrains::FpsUnitIsComing() const {
    PlayerInput* player = PlayerInput::instance;
    if (!player || player->unit->stumble || player->unit->IsGetOn())
        return false;
    const Vec3 offset = unit->GetPosition() - player->fpsCamera->Position(), towardsUs = Normalized(offset);
    // Facing and movement are tested apart. A cosine of 0.9 allows the player to look about 26
    // degrees off, and 0.7 lets him walk about 45 degrees off, so strafing slightly still counts
    // as coming.
    return Dot(towardsUs, player->Across()) > 0.9f && Dot(towardsUs, Normalized(player->unit->GetVelocity())) > 0.7f &&
           Length(offset) < 30;
}

Routine AIBrains::ObstacleDetection() {
    co_await WaitSeconds(Random::Range(0.2f, 0.4f));
    while (true) {
        if (haveNav)
            SenseFriendsAhead();
        co_await WaitSeconds(0.2f);
    }
}

void AIBrains::SenseFriendsAhead() {
    // Cleared before the scan, so that a friend who has stepped aside since the last one no longer
    // counts as an obstacle. One teammate is enough to set it again.
    obstaclesAhead = false;
    Vehicle* vehicle = unit->RiddenVehicle();
    if (!vehicle || !vehicle->HasBlockSensor())
        return;
    std::array<Ref<Collider>, 128> found;
    for (const Collider* collider : std::span(found).first(vehicle->BlockTest(found, 1, MaskOf(Layers::kSoldier)))) {
        if (const ReceivingShots* hitBox = ReceivingShots::Of(*collider);
            hitBox && hitBox->parent->team == unit->team) {
            obstaclesAhead = true;
            obstaclesPos = hitBox->parent->Position();
            return;
        }
    }
}

Routine AIBrains::CarriersLoop() {
    co_await WaitSeconds(Random::Range(0.5f, 1));
    // Kept outside the loop because getting stuck shows over several checks. CheckOnVehicle
    // receives a pointer to it and is awaited, so it stays alive for as long as it is used.
    Headway headway;
    while (true) {
        if (unit->isPilot() && brigade)
            co_await CheckOnVehicle(&headway);
        // Runs for bots on foot too, as this is how they get into the vehicle they walk to.
        BoardIfClose();
        co_await WaitSeconds(0.5f);
    }
}

Routine AIBrains::CheckOnVehicle(Headway* headway) {
    Vehicle& vehicle = *unit->RiddenVehicle();
    // Water is tested first and boats are exempt. The head alone decides, so that one bot gives
    // the vehicle up for the whole squad.
    if (IsTeamFirst() && !OnWater && SeaLevel::InWater(vehicle.Position())) {
        Abandon(vehicle);
    } else if (OnAir) {
        if (IsTeamFirst() && HasToppled(static_cast<const heliport&>(vehicle)))
            Abandon(vehicle);
        else
            PlanAttackRun(vehicle.Self());
    } else if (haveNav) {
        PreventingRollovers = false;
        responder = !vehicle.IsFull() && unit->team == PlayerInput::Group && FpsUnitIsComing();
        if (const auto* car = dynamic_cast<FourWheeled*>(&vehicle))
            isCarCanFollowNavPoint = car->CanTurnTowards(GetNextNav());
        SkipEmptyLeg();
        // Progress is judged after the empty leg was skipped. A stuck boat is given up at once,
        // while a land vehicle tries backing off, which holds up CarriersLoop until it is
        // finished.
        if (!headway->IsStuck(vehicle.Position()))
            co_return;
        if (OnWater)
            Abandon(vehicle);
        else
            co_await BackOff(headway);
    }
}

void AIBrains::BoardIfClose() {
    // A stumbling bot may not board from land but may from water, so a swimmer can still climb in.
    if (!aimCar || !unit->CanGetOn() || (unit->stumble && !unit->inWater) ||
        Distance(unit->GetCenterPosition(), aimCar->Position()) >= kBoardingRange)
        return;
    // The walk ends here even when the vehicle turns out to be full, because the bot has reached
    // what it was heading for.
    RemoveNav();
    if (!aimCar->IsFull())
        unit->GetOn(aimCar->GetEmptySeat());
}

void AIBrains::Abandon(Vehicle& vehicle) {
    // Marked before the squad gets off, so that the vehicle already counts as stuck when its crew
    // is without one. If a path was under way, the squad then heads for the same goal on foot.
    vehicle.stuck = true;
    Platoon().getOff();
    if (!haveNav)
        return;
    RemoveNav(); // that path was the vehicle's
    brigade->Goto(lastMovePoint);
}

void AIBrains::MarkingAccidents() {
    // The count is read before the base class deals with the present accident. At 2 the crew
    // carries on; at 3 it leaves, the count returns to zero and the pending untagging is
    // cancelled, so the next vehicle starts afresh. The bot must be riding, as the vehicle is
    // dereferenced.
    if (lastPreventingRollovers >= kAccidentsTolerated) {
        Abandon(*unit->RiddenVehicle());
        lastPreventingRollovers = 0;
        CancelInvoke("UntaggingAccidents");
    }
    BotBrains::MarkingAccidents();
}

} // namespace Drevolt
