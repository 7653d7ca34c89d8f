/*
 * Turns hits on a body part into damage to its `parent`. `Of` finds the hit box behind a collider,
 * and `Hit` scales the projectile's damage by the part's multiplier, scores it, spills blood and
 * reports a kill. `RigidbodyHit` does the same job for a moving body, with fixed damage.
 */
#include "core/units/receiving_shots.h"

#include "combat/projectiles/bullet.h"
#include "combat/projectiles/hit_effects.h"
#include "core/match/settlement_interface.h"
#include "core/units/unit.h"
#include "engine/platform/device.h"
#include "player/hud/operating_interface.h"

namespace Drevolt {
namespace {

std::string FeedName(const Unit& unit, bool fire) {
    const char* red = fire ? "<color=red>" : "<color=#D38238>";
    // Colours follow the team, not friend or foe; kills by fire use the plain red and blue.
    const char* blue = fire ? "<color=blue>" : "<color=#3B6ADC>";
    return (unit.team == 1 ? red : blue) + Label::Literal(unit.nickName) +
           (unit.isAI ? "" : OperatingInterface::OwnNameSuffix()) + "</color>";
}

} // namespace

ReceivingShots* ReceivingShots::Of(const Collider& collider) {
    ReceivingShots* hitBox = IsHitboxLayer(collider.Layer()) ? collider.Get<ReceivingShots>() : nullptr;
    return hitBox && hitBox->parent ? hitBox : nullptr;
}

bool ReceivingShots::Hit(bullet& projectile, Vec3 position, bool fire) {
    Unit* shooter = projectile.owner;
    // Null when the parent is something other than a soldier; it still takes damage, but without
    // blood or a kill report.
    Unit* victim = parent.As<Unit>();
    // Counted before the blow lands, since a killing one may settle the match on the spot.
    if (shooter && shooter->team != parent->team)
        shooter->Score += float(SettlementInterface::instance->GetUnitPoint(shooter->team));
    // Names the shooter only while `Damage` runs, and is cleared right after so that later damage
    // is not put down to him.
    if (victim && !fire)
        victim->struckBy = shooter;

    const bullet::Parameter& tuning = projectile.parameter;
    const Vec3 forward = projectile.Forward();
    const HitResult result = parent->Damage(projectile.Damage() * multiplier, projectile.ImpactDamage(),
                                            tuning.crashfree, position, forward, forward * tuning.explosiveness, fire);
    if (victim)
        victim->struckBy = nullptr;
    if (victim && result.taken && !fire)
        InjuryEffects::Spill(position, forward, victim->team);
    if (result.killed && shooter && victim && OperatingInterface::instance)
        OperatingInterface::instance->ReportKill(FeedName(*shooter, fire) +
                                                 (Device::IsChinese() ? " 击杀 " : " Kill ") + FeedName(*victim, fire));
    return result.taken;
}

bool ReceivingShots::RigidbodyHit(const RigidBody& r, Vec3 position) {
    constexpr float kHealth = 20, kBalance = 200, kMomentumShare = 0.01f;
    const Vec3 velocity = r.Velocity();
    // Only the push grows with momentum: 2000 kg at 10 m/s gives 20000 * 0.01 = 200, while health
    // and balance loss stay the same at any speed.
    const Vec3 force = velocity * r.Mass() * kMomentumShare;
    return parent->Damage(kHealth, kBalance, false, position, Normalized(velocity), force, false).taken;
}

} // namespace Drevolt
