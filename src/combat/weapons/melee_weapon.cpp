/*
 * Lets the base class play the shot, then waits `swingTime` before looking for a hit, so the blow
 * lands where the weapon points by then.
 */
#include "combat/weapons/melee_weapon.h"

#include "core/units/receiving_shots.h"
#include "core/units/unit.h"

namespace Drevolt {

void MeleeWeapon::Shoot(Vec3 direction, bool useMuzzleDirection) {
    Weapon::Shoot(direction, useMuzzleDirection);
    StartRoutine(Swing());
}

Routine MeleeWeapon::Swing() {
    co_await WaitSeconds(swingTime);
    ShootMeleeRay();
}

void MeleeWeapon::ShootMeleeRay() {
    const Vec3 way = parameters.sparksPos->Forward();
    // The sphere sweeps the whole range and gives back one hit, so a swing wounds at most one
    // unit.
    const auto hit = Physics::CastSphere({MuzzlePosition(), way}, radius, range, HIT_MASK);
    const ReceivingShots* hitBox = hit ? ReceivingShots::Of(*hit->collider) : nullptr;
    if (!hitBox || hitBox->parent.Get() == user.Get()) // a downward cut passes his own legs
        return;
    HitSomething(*hit->collider);
    _audio->PlayOneShot(hitSound);
    hitBox->parent->Damage(damage, balanceDamage, false, hit->point, way, way * force, false);
}

} // namespace Drevolt
