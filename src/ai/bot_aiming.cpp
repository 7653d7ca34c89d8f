// How a bot finds a target, keeps it, and aims at it with a human's errors.
#include "ai/bot_brains.h"
#include "combat/weapons/weapon.h"
#include "core/flow/system_core.h"
#include "core/match/unit_manager.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kKeepChance = 0.75f, kSpotChance = 0.4f; ///< of one look
constexpr float kFieldOfView = 0.1f;                     ///< cosine
constexpr int kSightRays = 3;
constexpr float kFallenPenalty = 30; ///< m further away that a fallen enemy counts as
constexpr float kGlanceRange = 30;   ///< m
constexpr float kGlanceChance = 0.2f;
constexpr float kRecovery = 0.4f; ///< of fatigue, each second

} // namespace

void BotBrains::OnFrame() {
    if (!unit->WhetherDead)
        WatchRagdoll();
    // Asked a second time because WatchRagdoll may just have killed the unit.
    if (unit->WhetherDead)
        return;
    if (aim)
        CheckDir(unit->usingWeapon ? GetAimPos() - unit->GunMuzzlePosition() + LateralAction()
                                   : aim->GetCenterPosition() - unit->GetCenterPosition());
    UpdateSway();
    const float dt = Time::Delta();
    // The slerp covers a share of the remaining angle and so slows down near the end; the fixed
    // step after it lets the turn actually finish.
    facingDirection =
        RotateTowards(Slerp(facingDirection, targetFacingDirection, 6 * dt), targetFacingDirection, 5 * dt);
    // Full fatigue wears off in 2.5 s, at 0.4 a second.
    endurance = Clamp01(endurance - kRecovery * dt);
}

void BotBrains::WatchRagdoll() {
    // Restarted on each frame that the unit is upright, so the timer can run out only during one
    // unbroken fall.
    if (!unit->stumble)
        ragdollAutokillProcess.Start();
    else if (ragdollAutokillProcess.TrueEnd())
        unit->Damage(Unit::kFull, 0, true, unit->GetPosition(), {}, {}, false);
}

Vec3 BotBrains::Swayed(float amplitude) const {
    // The bot's own offset keeps two bots from swaying in step, and the three unequal frequencies
    // keep the motion from tracing a simple loop.
    const float t = Time::Now() + StaggeredExecutionTime;
    return facingDirection * kForward + Vec3{std::sin(3.1f * t), std::cos(5.3f * t), std::cos(3.7f * t)} * amplitude;
}

Vec3 BotBrains::Noise(float frequency) const {
    return glm::sin(NoiseValue + Vec3{7.9f, 8.3f, 8.9f} * frequency * Time::Now());
}

void BotBrains::CheckDir(Vec3 direction) {
    // A direction of almost no length has no rotation, so the bot keeps its present facing target.
    if (Length(direction) > kTinyLength)
        targetFacingDirection = LookRotation(direction);
}

void BotBrains::behurt(float, float, Vec3 point, Vec3 direction, Vec3) {
    // Looks 10 m back along the shot, towards where it came from. A bot with a target is not
    // distracted.
    if (!aim)
        CheckUp(point - direction * 10.0f);
}

void BotBrains::Backlash(Vec3 impulse) {
    facingDirection = LookRotation(Across() * 20.0f + kDown * impulse.z + kRight * impulse.x);
}

void BotBrains::ShootingComeFrom(Vec3 direction) {
    shootingDir = direction;
    shootingProcess.Start();
}

void BotBrains::beganRush() {
    // Both timers start together, so the pause is what the cooldown has left: a rush of 4 s with a
    // cooldown of 9 s leaves 5 s before ActWithoutTarget may begin another.
    sprintProcess.StartLifetime(Random::Range(3, 6));
    sprintCooldownProcess.StartLifetime(Random::Range(5, 11));
}

Refs<Unit> BotBrains::FindPotentialTargets() const {
    std::vector<std::pair<float, Unit*>> ranked;
    const Vec3 here = unit->GetPosition();
    // Teams are numbered 0 and 1, so 1 - team is the other side.
    for (Unit* enemy : UnitManager::AliveUnitsOnTeam(1 - unit->team))
        if (WithTheRightWeapon(*enemy) && IsWorthAttacking(*enemy))
            ranked.emplace_back(Distance(enemy->GetPosition(), here) + (enemy->stumble ? kFallenPenalty : 0), enemy);
    std::ranges::stable_sort(ranked, {}, [](const auto& entry) { return entry.first; });
    Refs<Unit> targets;
    for (const auto& entry : ranked)
        targets.push_back(entry.second);
    return targets;
}

bool BotBrains::isViewUnit(const Unit& target, bool considerFov) {
    // Keeping a target is easier than finding one offline: 0.75 against 0.4 a look. A seated
    // target scales this, and a factor of 10 lifts both past 1, so the roll no longer holds the
    // bot back.
    const float chance = aim == &target ? kKeepChance : SystemCore::instance->onlineMode ? 1 : kSpotChance;
    if (!Random::Chance(chance * (target.IsGetOn() ? SpottingFactor(target) : 1)))
        return false;
    const Vec3 offset = target.GetPosition() - unit->GetPosition();
    // A cosine of 0.1 gives about 84 degrees to either side. An enemy that attracts attention is
    // noticed outside it too, but still needs a clear line of sight.
    if (considerFov && Dot(Normalized(offset), Across()) <= kFieldOfView && !target.IsAttractHatred())
        return false;
    for (int ray = 0; ray < kSightRays; ++ray) {
        // Each ray goes to a random spot around the target, so someone half behind cover is seen
        // on some looks and missed on others. One clear ray is enough.
        const Vec3 somewhereOnHim = offset + kDown * 0.5f + Random::InUnitSphere() * Vec3{0.7f, 0.8f, 0.7f};
        if (!Physics::Raycast({EyePosition(), somewhereOnHim}, Length(offset), Layers::kSightBlockers))
            return true;
    }
    return false;
}

void BotBrains::SetAimUnit(Unit& target) {
    // Choosing the same target again returns early; otherwise the aiming error would be drawn
    // afresh and never settle.
    if (std::exchange(aim, &target) == &target)
        return;
    ChangeGunToRight(target);
    const LevelSetting skill = Skill();
    const Vec3 offset = target.GetPosition() - unit->GetPosition();
    // The error grows with distance, first in a random direction and then along the line of fire.
    // GetAimDistance shrinks it over the lifetime set below, which is longer for far targets.
    GetAimOffset = Random::Direction() * skill.GetAimDistance * Length(offset);
    GetAimOffset += offset * Random::Range(-1, 1) * skill.GetAimDistanceSpeed;
    GetAimProcess.StartLifetime(skill.GetAimTime + Length(offset) * skill.GetAimTimeSpeed);
    EndRush();
}

void BotBrains::LoseAim() {
    aim = nullptr;
    if (!unit->stumble)
        ChangeGunToFirstOne();
}

Vec3 BotBrains::GetAimDistance() const {
    const float settled = GetAimProcess.normalization();
    // The error fades slowly at first and faster later: halfway through, 1 - 0.25 leaves three
    // quarters of it, and at the end nothing.
    return GetAimOffset * (1 - settled * settled);
}

Vec3 BotBrains::LateralAction() {
    if (!unit->usingWeapon)
        return {};
    const Vec3 offset = aim->GetPosition() - unit->GetPosition();
    const float speed = unit->usingWeapon->projectileSpeed;
    // Height that the shot loses to gravity in that time, turned upwards so that it can be added
    // to the aim.
    const auto rise = [](float seconds) { return -kGravity * (seconds * seconds / 2); };
    // A speed of zero gives a time of zero, so neither lead nor rise is added and just the hand's
    // wobble remains.
    const float straightTime = speed > 0 ? Length(offset) / speed : 0;
    // Cosine between the straight line and the raised one. Dividing by it lengthens the flight
    // time: 2 s at a cosine of 0.8 become 2.5 s. Near zero the division would blow up, hence the
    // early return.
    const float directness = Dot(Normalized(offset), Normalized(offset + rise(straightTime)));
    if (std::abs(directness) <= kTinyLength)
        return {};

    const LevelSetting skill = Skill();
    const Vec3 misjudgement = Noise(0.2f), velocity = aim->GetVelocity(), facing = Across();
    // Speed across the line of sight. A target running straight at the bot has none, so its
    // movement is not misjudged sideways.
    const float crossingSpeed = Length(velocity - facing * Dot(velocity, facing));
    const float error = (misjudgement.x + misjudgement.z) * skill.LateralRange +
                        Random::Range(-skill.LateralRangeNoise, skill.LateralRangeNoise);
    const float time = straightTime / directness * (1 + error);
    return (velocity + misjudgement * crossingSpeed * 0.3f) * time + rise(time) + Noise(0.2333f) * skill.SloshRange;
}

Routine BotBrains::FindAimLoop() {
    co_await WaitSeconds(Random::Range(0.01f, 0.2f));
    Process investigateAction(3);
    while (true) {
        Ref<Unit> closestHighlighted;
        const Refs<Unit> candidates = FindPotentialTargets();
        for (const Ref<Unit>& candidate : candidates) {
            // The list was made before the waits in this loop, so a candidate may have died or
            // vanished since.
            if (!candidate || candidate->WhetherDead)
                continue;
            if (WithTheRightWeapon(*candidate) && isViewUnit(*candidate, true)) {
                SetAimUnit(*candidate);
                break;
            }
            if (candidate->IsAttractHatred() &&
                Distance(candidate->GetPosition(), unit->GetPosition()) < kGlanceRange &&
                Random::Chance(kGlanceChance)) {
                CheckUp(candidate->GetPosition());
                // Makes InspectLoop skip its next idle look, which would otherwise turn the bot
                // away from what it has just glanced at.
                retrunNextCalculating = true;
                // Candidates come ranked by distance, so the first one kept is the closest.
                if (!closestHighlighted)
                    closestHighlighted = candidate;
            }
            // Spreads the ray casts over time. It also sets the reaction time: an enemy ranked
            // sixth is looked at a second after the first.
            co_await WaitSeconds(0.2f);
        }
        if (aim || unit->stumble)
            OnEngaged();
        else
            ActWithoutTarget(closestHighlighted, investigateAction);
        co_await WaitSeconds(0.5f);
    }
}

void BotBrains::ActWithoutTarget(const Unit* closestHighlighted, Process& investigateAction) {
    // A target shared by the squad comes before anything else, provided that this bot has a weapon
    // for it.
    if (Unit* shared = brigade ? brigade->GetAim() : nullptr; shared && WithTheRightWeapon(*shared))
        return SetAimUnit(*shared);
    // The head alone goes to look, since Goto moves the whole squad, and the timer leaves at least
    // 3 s between such trips.
    if (IsTeamFirst() && closestHighlighted && !closestHighlighted->IsGetOn() && !aimCar && !unit->IsGetOn() &&
        investigateAction.TrueEnd() && MayInvestigate()) {
        brigade->Goto(closestHighlighted->GetPosition());
        investigateAction.Start();
    }
    if (haveNav && sprintCooldownProcess.TrueEnd())
        beganRush();
}

Routine BotBrains::FollowLoop() {
    co_await WaitSeconds(Random::Range(0.2f, 0.4f));
    while (true) {
        // The field of view is ignored for a target already held. The roll in isViewUnit still
        // applies, so on foot about one look in four loses even a visible enemy.
        if (aim && (aim->WhetherDead || !isViewUnit(*aim, false)))
            LoseAim();
        co_await WaitSeconds(0.2f);
    }
}

Routine BotBrains::InspectLoop() {
    co_await WaitSeconds(Random::Range(0.2f, 0.4f));
    while (true) {
        co_await WaitSeconds(Random::Range(1.8f, 4));
        // The exchange stands first so that the flag is used up even when a target makes the look
        // unnecessary.
        if (!std::exchange(retrunNextCalculating, false) && !aim)
            CheckDir(IdleLookDirection());
    }
}

Vec3 BotBrains::IdleLookDirection() {
    const bool rushing = isRush();
    const bool looksAhead = rushing || Random::Chance(0.8f);
    // In a rush the random part is dropped, and direction of travel and squad spacing decide.
    // Otherwise the bot glances about, and one that is not looking ahead turns more strongly away
    // from its squad, 0.4 against 0.1, which spreads the squad's watch.
    Vec3 direction = rushing ? Vec3() : Across() * 0.5f + Random::InUnitSphere();
    if (haveNav && looksAhead)
        direction += Normalized(Speed()) * 1.5f;
    direction = Normalized(direction + TeamDir() * (looksAhead ? 0.1f : 0.4f));
    direction.y *= rushing ? 0 : Random::Range(0.1f, 1) * (direction.y < 0 ? 0.2f : 1); // it rarely looks down
    return direction;
}

} // namespace Drevolt
