// What the rest of the battle asks of the registry: spawn points, who is where, explosions and near misses.
#include "ai/bot_brains.h"
#include "combat/vehicles/vehicle.h"
#include "core/layers.h"
#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kNearMiss = 5;        ///< m within which a bot notices a shot
constexpr float kWarningReach = 9999; ///< m along a shot that bots are warned of it, up to the first obstacle

/// The first match, going round the list from a random place.
GeneratePoint* RandomPoint(auto matches) {
    const auto& points = UnitManager::instance->CreatePoints;
    const int count = int(points.size()), start = Random::Index(0, count);
    // Starting at 3 of 5 points, the walk visits 3, 4, 0, 1, 2, so a match is found whenever there
    // is one. An empty list never enters the loop, which also keeps the modulo away from a zero
    // count.
    for (int i = 0; i < count; ++i)
        if (GeneratePoint* point = points[(start + i) % count]; matches(*point))
            return point;
    return nullptr;
}

} // namespace

GeneratePoint* UnitManager::RandomCreatePointForTeam(int team) {
    return RandomPoint([&](const GeneratePoint& point) { return point.Team == team; });
}

GeneratePoint* UnitManager::RandomFrontlineCreatePointForTeam(int team) {
    GeneratePoint* front = RandomPoint(
        [&](const GeneratePoint& point) { return point.Team == team && (!point.IsSafe() || point.IsFrontLine()); });
    return front ? front : RandomCreatePointForTeam(team);
}

GeneratePoint* UnitManager::RandomEnemyCreatePoint(int team) {
    return RandomPoint([&](const GeneratePoint& point) { return point.Team != team; });
}

bool UnitManager::HasCreatePoint(int team) {
    return std::ranges::any_of(instance->CreatePoints, [&](const GeneratePoint* point) { return point->Team == team; });
}

GeneratePoint* UnitManager::ClosestCreatePoint(Vec3 position) {
    const auto& points = instance->CreatePoints;
    const auto distance = [&](const GeneratePoint* point) { return DistanceSquared(point->Position(), position); };
    // `std::ranges::min` must not be given an empty range, hence the test before it. Squared
    // distances order the points just as real ones would.
    return points.empty() ? nullptr : std::ranges::min(points, {}, distance).Get();
}

Refs<Unit> UnitManager::UnitsInRange(Vec3 point, float range) {
    Refs<Unit> found;
    // The dead are included, since `Burst` throws their bodies about. A unit exactly at `range` is
    // left out.
    for (Unit* unit : instance->units)
        if (Distance(unit->GetPosition(), point) < range)
            found.push_back(unit);
    return found;
}

Refs<Unit> UnitManager::AliveUnitInRange(Vec3 point, float range) {
    Refs<Unit> found = UnitsInRange(point, range);
    std::erase_if(found, [](const Unit* unit) { return unit->WhetherDead; });
    return found;
}

void UnitManager::ShortSocreRank() {
    Refs<Unit>& slots = instance->AllUnitForRank;
    // Empty slots stay where they are, and nobody moves across one.
    for (auto first = slots.begin(); first != slots.end();) {
        // Each run between empty slots is sorted by itself: scores 3, 9, empty, 5, 7 become 9, 3,
        // empty, 7, 5. The stable sort keeps equal scores in the order they had.
        const auto gap = std::find(first, slots.end(), nullptr);
        std::stable_sort(first, gap, [](const Unit* a, const Unit* b) { return a->Score > b->Score; });
        first = gap == slots.end() ? gap : gap + 1;
    }
}

bool UnitManager::Burst(Vec3 point, const BlastBullet::BlastParameter& configuration) {
    // The curve is read at the share of `PowerRan` covered, so 2 m of 8 reads it at 0.25. Soldiers
    // are gathered by `BlastRan` instead and may stand beyond `PowerRan`; the clamp then reads the
    // curve at 1.
    const auto damageAt = [&](float distance) {
        return configuration.PowerCurve.Evaluate(Clamp01(distance / configuration.PowerRan)) * configuration.Attack;
    };
    bool reached = false;
    for (Unit* unit : UnitsInRange(point, configuration.BlastRan)) {
        const Vec3 center = unit->GetCenterPosition();
        const float distance = Distance(center, point);
        const Vec3 away = Normalized(center - point);
        const float blast = configuration.BlastCurve.Evaluate(Clamp01(distance / configuration.BlastRan));
        const Vec3 push = away * blast * configuration.pushPower;
        // A body is only pushed: it takes no damage and does not count towards the result.
        if (unit->WhetherDead) {
            unit->AddRagDollForce(push);
            continue;
        }
        unit->Damage(damageAt(distance), blast * configuration.BlastPower, false, center, away, push, false);
        reached = true;
    }
    for (Vehicle* vehicle : Refs<Vehicle>(instance->vehicles)) { // a copy: one that dies leaves the list
        const float distance = Distance(vehicle->Position(), point);
        if (distance < configuration.PowerRan) {
            vehicle->Damage(damageAt(distance));
            reached = true;
        }
    }
    return reached;
}

void UnitManager::AddProjectile2List(const bullet& projectile) {
    const float speed = projectile.parameter.velocity;
    if (!projectile.owner || speed <= 0)
        return;
    const Vec3 muzzle = projectile.Position(), forward = projectile.Forward();
    const auto obstacle = Physics::Raycast({muzzle, forward}, kWarningReach, Layers::kGround);
    // The margin covers bots right at the point of impact: a shot that meets the ground after 20 m
    // still warns those up to 25 m along its line.
    const float reach = (obstacle ? obstacle->distance : kWarningReach) + kNearMiss;

    // The subtraction finds the other side only for teams 0 and 1.
    for (const Unit* unit : AliveUnitsOnTeam(1 - projectile.owner->team)) {
        if (!unit->isAI)
            continue;
        const Vec3 position = unit->GetPosition(), velocity = unit->GetVelocity();
        // The bot is first moved on by the flight time over its present distance, then projected
        // onto the line of fire. At 100 m/s, one 50 m straight ahead and running sideways at 4 m/s
        // is taken 2 m aside; `ahead` stays 50 and `time` is 0.5 s.
        const float ahead = Dot(position + velocity * (Distance(muzzle, position) / speed) - muzzle, forward);
        const float time = ahead / speed;
        const Vec3 shot = muzzle + forward * ahead + kGravity * (time * time / 2);
        if (std::abs(ahead) > reach || Distance(position + velocity * time, shot) >= kNearMiss)
            continue;
        if (auto* bot = unit->brains.As<BotBrains>())
            instance->StartRoutine(Attacking(bot, -forward, time));
    }
}

Routine UnitManager::Attacking(Ref<BotBrains> ai, Vec3 direction, float duration) {
    // The bot reacts after the shot's flight time plus its own `FireColdDown`: 0.5 s and 0.3 s
    // make 0.8 s. Its brains may be gone by then, so the reference is tested again after the wait.
    co_await WaitSeconds(ai->Skill().FireColdDown + duration);
    if (ai)
        ai->ShootingComeFrom(direction);
}

} // namespace Drevolt
