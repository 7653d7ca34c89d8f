// Blades. A swing hurts whoever it meets, of either team, and credits nobody.
#pragma once

#include "combat/weapons/weapon.h"
#include "core/layers.h"
#include "engine/physics/collider.h"

namespace Drevolt {

class MeleeWeapon : public Weapon {
public:
    static constexpr LayerMask HIT_MASK = Layers::kHitBoxes;

    float radius = 0.4f;     ///< m, of the swept sphere
    float range = 2;         ///< m
    float swingTime = 0.15f; ///< s from the swing to the hit
    float damage = 55;
    float balanceDamage = 150;
    float force = 100;
    Clip hitSound;

    void Shoot(Vec3 direction, bool useMuzzleDirection) override;
    bullet* SpawnProjectile(Vec3) override { return nullptr; }
    virtual void ShootMeleeRay();
    virtual void HitSomething(Collider&) {}

private:
    Routine Swing();
};

class knife : public MeleeWeapon {};
class AXE : public MeleeWeapon {};

} // namespace Drevolt
