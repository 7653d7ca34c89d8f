// Projectiles that neither fly like a bullet nor explode: the arrow, the slug, the flame and the supply crates.
#pragma once

#include "combat/projectiles/bullet.h"
#include "engine/scene/template.h"

namespace Drevolt {

/// Harms no vehicle, leaves a mark without a sound, and is heard only when it passes close by.
class QuietProjectile : public bullet {
protected:
    QuietProjectile() { PlayImpactSound = false; }

    /// Hurts and pushes what it has struck, or what stands close behind thin cover, and returns that.
    RaycastHit Strike(const Ray& ray, const RaycastHit& surface);

private:
    float FlyByRange() const override { return 15; }
};

/// Falls under full gravity, and sticks where it hits.
class Arrow : public QuietProjectile {
public:
    bool Hits(const Ray& ray, RaycastHit hitInfo) override;

private:
    void OnStart() override;
    void OnFrame() override;
    float StepsAhead() const override { return 1; }
};

class SlugBullet : public QuietProjectile {
public:
    Template explosion; ///< left at each hit

    bool Hits(const Ray& ray, RaycastHit hitInfo) override;
};

/// The flame-thrower's emitter. It does not fly: while enabled it sets fire to the first soldier ahead.
class flamedamage : public bullet {
public:
    flamedamage() { mask = MaskOf(Layers::kSoldier); }

    void Motion(Vec3) override {}
    bool Hits(const Ray&, RaycastHit) override { return true; }
    void AddDecal(const RaycastHit&) override {}

private:
    void OnStart() override {}
    void OnFrame() override {}
    void OnPhysicsStep() override;
};

/// Rides on its rigid body, and now and then serves the soldiers of both teams around it.
class SupplyCrate : public bullet {
protected:
    void Toss(std::string invocation, std::function<void()> serve);
    Refs<Unit> SoldiersNear() const;

private:
    void OnFrame() override;
};

class FirstAidKit : public SupplyCrate {
public:
    float consumeSpeed = 5; ///< s of its life that each heal costs

    void Consume();

private:
    void OnCreate() override;
};

class AmmunitionResupply : public SupplyCrate {
public:
    void TakeEffect();

private:
    void OnCreate() override;
};

} // namespace Drevolt
