// Rockets: the plain one, and the guided one that climbs and then dives on its target.
#pragma once

#include "combat/projectiles/blast_bullet.h"
#include "core/process.h"
#include "engine/render/light.h"

namespace Drevolt {

class Missile : public BlastBullet {
public:
    Ref<Light> GetLight; ///< the glow of the exhaust

    bool Hits(const Ray& ray, RaycastHit hitInfo) override;

protected:
    void OnCreate() override;
};

class JavelinMissile : public Missile {
public:
    float ejectSpeed = 10; ///< m/s
    float damage = 800;
    float divingDamage = 1500; ///< when it comes down steeply
    Clip flightSound;

    Ref<Object> target;
    Vec3 targetPoint; ///< aimed at without a `target`
    bool thrustEnabled = false;
    bool diving = false;
    bool missing = false; ///< it has overshot, and no longer steers
    Process thrustStartAction{0.5f}, cannotMissDiveAction{1}, inaccurateDiveAction{3};

    void StartDiving();
    void ForceDirectMode() { StartDiving(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void Ignite();
    void Steer();
    Vec3 ClimbHeading(Vec3 toAim);
    Vec3 DiveHeading(Vec3 toAim);
};

} // namespace Drevolt
