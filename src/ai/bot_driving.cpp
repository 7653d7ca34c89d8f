// The steering and throttle that a bot hands to whatever it drives or flies.
#include "ai/astar_path_manager.h"
#include "ai/bot_brains.h"
#include "combat/vehicles/surface_vehicles.h"
#include "core/geometry.h"
#include "core/layers.h"

namespace Drevolt {
namespace {

constexpr float kCruisingSpeed = 15, kBackingSpeed = 7; ///< m/s
constexpr float kSteepestBank = 25;                     ///< degrees, of roll and of pitch
constexpr float kAttackRange = 200;                     ///< m
constexpr float kStandOffLead = 40;                     ///< degrees round the target, ahead of the craft
constexpr float kClosestStandOff = 30;                  ///< m
constexpr float kEdgeClearance = 40;                    ///< m, that a craft keeps inside the map's edge
constexpr float kAccidentMemory = 30;                   ///< s

} // namespace

void BotBrains::GetOff(Vec3, Quat) {
    OnWater = OnAir = haveFlyAim = obstaclesAhead = false;
    AStartRadiusModifier->SetEnabled(false);
    AStartAlternatePathModifier->SetEnabled(false);
    AStartSeeker->tagPenalties[0] = 0;
    AStartSeeker->ending = PathRequester::Ending::OnGraph;
}

Vec2 BotBrains::CarMove() {
    const Vehicle* vehicle = unit->RiddenVehicle();
    if (!haveNav || !vehicle)
        return {};
    if (responder)
        return {0, -vehicle->LocalVelocity().z};
    if (obstaclesAhead)
        return DodgeObstacle(*vehicle);
    return dynamic_cast<const ArmouredCar*>(vehicle) ? TankMoveLoop(*vehicle) : CarMoveLoop(*vehicle);
}

Vec2 BotBrains::DodgeObstacle(const Vehicle& vehicle) const {
    const Vec2 creep{0.3f * Sign(vehicle.Self().PointToLocal(obstaclesPos).x), 1};
    return vehicle.LocalVelocity().z > 0.1f ? -creep : creep;
}

/// The point of the present leg to steer at.
Vec3 BotBrains::GetCarRoadMap(float minDistance, float speedGain, const Vehicle& vehicle) {
    const Vec3 from = lastNavPoint, to = AStartPath[AINavPoint];
    const float lookAhead = std::max(Length(vehicle.Velocity()) * speedGain, minDistance);
    const Vec3 point = DistanceTool::LSVC(from, to, vehicle.Position() + Normalized(to - from) * lookAhead);
    if (haveNav && Distance(point, to) < 0.2f)
        NewNavPoint();
    return point;
}

/// The same further ahead, round the next corner.
Vec3 BotBrains::GetCarNextRoadMap(float minDistance, float speedGain, const Vehicle& vehicle) const {
    const Vec3 corner = AStartPath[AINavPoint];
    if (NavPointNearest())
        return corner;
    const float lookAhead = std::max(Length(vehicle.Velocity()) * speedGain, minDistance);
    return corner + Normalized(GetNextRoadmap()) * std::max(lookAhead - Distance(vehicle.Position(), corner), 0.0f);
}

Vec2 BotBrains::TankMoveLoop(const Vehicle& vehicle) {
    const float legLeft = Length(GetNavBan());
    if (legLeft < kTinyLength)
        return {};
    const Vec3 goal = Self().DirectionToLocal(Flat(GetCarRoadMap(3, 1, vehicle) - vehicle.Position()));
    const bool abeam = std::abs(goal.z) <= std::abs(goal.x);
    if (legLeft > 2.5f && PreventingRollovers && !abeam)
        return {0, goal.z <= 0 ? 0.5f : -0.5f};
    return {Clamp(goal.x, -1, 1), abeam ? 0 : Sign(goal.z)};
}

Vec2 BotBrains::CarMoveLoop(const Vehicle& vehicle) {
    GetNavBan(); // passes a way point that has been reached
    const Vec3 near = Flat(GetCarRoadMap(4, 0.5f, vehicle) - vehicle.Position());
    const Vec3 far = Flat(GetCarNextRoadMap(4, 3, vehicle) - vehicle.Position());
    const float straightness = Clamp01(Dot(Normalized(near), Normalized(far)));
    const float wanted =
        PreventingRollovers ? kBackingSpeed : kCruisingSpeed * Lerp(0.15f, 1, std::pow(straightness, 3.0f));
    const float speed = Length(vehicle.Velocity()), headway = vehicle.LocalVelocity().z;

    const float steering = Clamp(5 * Dot(near, Self().Right()) / (std::abs(headway) + 1), -1, 1) * Sign(headway);
    const float pedal = speed > 1.1f * wanted ? -1 : Clamp01(wanted - speed);
    float throttle = Clamp(pedal * Sign(Dot(near, Forward())), -1, 0.8f);
    if (!isCarCanFollowNavPoint)
        throttle = std::abs(throttle);
    // Lined up, it steers gently and drives hard.
    const float aligned = std::abs(Dot(Normalized(Flat(vehicle.Forward())), Normalized(near))) / 2;
    return {steering * (1 - aligned), (PreventingRollovers ? -0.7f : throttle) * (aligned + 0.5f)};
}

Vec2 BotBrains::BoatMove() {
    const Vec3 course = SwimMove();
    return ClampLength(Vec2{Dot(course, Self().Right()), Dot(course, Forward())}, 1);
}

Vec4 BotBrains::SteerFlight(const RigidBody& body) {
    const Vec3 position = body.Position(), nose = Normalized(Flat(body.Forward()));
    const auto ground =
        Physics::CastSphere({position + body.Velocity() * 3.0f + kUp * 10.0f, kDown}, 1, 999, Layers::kSightBlockers);
    const float climb = flyMaxHeight - (ground ? ground->distance : position.y);

    const bool attacking = aim && !planeAttackProcess.TrueEnd();
    const float gain = attacking ? 2.5f : 1;
    const Vec3 goal = attacking    ? aim->GetCenterPosition() + LateralAction()
                      : aim        ? StandOffPoint(position)
                      : haveFlyAim ? flyAimPos
                                   : position + nose;
    const Vec3 offset = goal - position;
    // Well below its height it climbs level.
    const auto tiltFor = [&](float metres) { return climb > 5 ? 0 : kSteepestBank * Clamp(0.02f * metres, -1, 1); };
    const float roll = -tiltFor(Dot(offset, Cross(kUp, nose)));
    // An attack run points the nose at its target, but no steeper than the craft ever banks: a target high above
    // or far below would stand it on its tail or its nose, which its rotor cannot hold, and it overshoots by half.
    const float pitch = attacking ? Clamp(-std::atan2(offset.y, Length(Flat(offset))) * kRadToDeg, -kSteepestBank,
                                          kSteepestBank)
                                  : tiltFor(Dot(offset, nose));

    const Vec3 attitude = body.Self().LocalEuler(), spin = body.Self().DirectionToLocal(body.AngularVelocity());
    return {DeltaAngle(body.Self().Euler().y, takeTheLead(position, goal)) * 0.01f * gain - spin.y,
            climb > 0 ? climb : 0.01f * climb, DeltaAngle(roll, attitude.z) * 0.1f * gain + 2 * spin.z,
            DeltaAngle(attitude.x, pitch) * 0.1f * gain - 2 * spin.x};
}

// A run points the nose no steeper than a bank, so from above its target a pilot cannot bring its guns to bear. Between
// runs it circles the target instead, far enough out that the target lies within that much below the nose, and near
// enough to begin the next run, so that it never hangs still under fire. Once it may make that run, it turns in, which
// brings the target in front of it.
Vec3 BotBrains::StandOffPoint(Vec3 position) const {
    const Vec3 target = aim->GetCenterPosition(), out = Flat(position - target);
    const float above = std::max(position.y - target.y, 0.0f);
    const float bearing = above / std::tan(kSteepestBank * kDegToRad);
    const float inReach = 0.9f * std::sqrt(std::max(kAttackRange * kAttackRange - above * above, 0.0f));
    const float circle = std::max(std::min(bearing, inReach), kClosestStandOff);
    // Chasing a point that runs ahead round a circle, a craft goes round one that is smaller by the cosine of the lead.
    const float lead = kStandOffLead * kDegToRad, round = std::atan2(out.z, out.x) + lead;
    const float reach = planeAttackCooldownProcess.TrueEnd() ? circle / 2 : circle / std::cos(lead);
    return InsideTheEdge(target + Vec3{std::cos(round), 0, std::sin(round)} * reach, kEdgeClearance);
}

void BotBrains::PlanAttackRun(const Object& craft) {
    if (brigade && !brigade->noVacancies())
        planeTakeoffProcess.Start();
    if (!aim || !planeAttackProcess.TrueEnd() || !planeAttackCooldownProcess.TrueEnd() ||
        Dot(craft.Forward(), aim->GetCenterPosition() - craft.Position()) <= 0 ||
        Distance(aim->Position(), Position()) >= kAttackRange)
        return;
    planeAttackProcess.Start();
    planeAttackCooldownProcess.Start();
}

void BotBrains::SkipEmptyLeg() {
    if (NavPointNearest())
        return;
    const bool empty = Length(Flat(GetNextRoadmap())) < kTinyLength;
    GetNextNav();
    if (empty && !NavPointNearest())
        ++AINavPoint;
}

bool BotBrains::Headway::IsStuck(Vec3 now) {
    if (Distance(now, position) > 0.4f)
        *this = {now, Time::Now()};
    return Time::Now() - time >= 1.5f;
}

Routine BotBrains::BackOff(Headway* headway) {
    MarkingAccidents();
    PreventingRollovers = true;
    co_await WaitSeconds(1);
    PreventingRollovers = false;
    co_await WaitSeconds(1);
    if (unit->IsGetOn()) {
        NewPath();
        headway->time = Time::Now();
    }
}

void BotBrains::MarkingAccidents() {
    ++lastPreventingRollovers;
    Invoke("UntaggingAccidents", kAccidentMemory, [this] { UntaggingAccidents(); });
}

} // namespace Drevolt
