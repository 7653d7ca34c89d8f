// The base of every projectile. It has no body: each frame it falls a little, and casts one ray along its step.
#pragma once

#include "core/layers.h"
#include "engine/math/curve.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace Drevolt {

class Unit;

class bullet : public Component {
public:
    struct Parameter {
        float velocity = 300;                ///< m/s at the muzzle
        float explosiveness = 200;           ///< N s given to what it strikes
        float survivalTime = 2;              ///< s
        float firepower = 70;                ///< health damage
        float impactPower = 60;              ///< balance damage
        float potholeScaling = 0.2f;         ///< m across its mark
        bool crashfree = false;              ///< gets through an enclosed seat
        bool ArmorPiercingBullet = false;    ///< harms vehicles
        bool haveAudio = false;              ///< the player hears it pass
        float AudioSetting = 1;              ///< the pitch of that
        float FalldownSetting = 300;         ///< m of flight that are 1 on `WeakenSetting`
        Curve WeakenSetting{{0, 1}, {1, 1}}; ///< factor on both damages
    };

    Parameter parameter;
    LayerMask mask = Layers::kShootable;
    float FallingMultiplier = 1; ///< on gravity
    Ref<Renderer> GetRenderer;
    bool PlayImpactSound = true;

    // Against voxel buildings.
    float strengthMult = 30;
    bool isExplosionVoxel = false; ///< only its blast harms them
    LayerMask hitLayer = Layers::kScenery;
    float radius = 5;      ///< m of each blast sphere
    Refs<Object> expTrans; ///< their centres

    Ref<Unit> owner;
    Vec3 speed;                   ///< its velocity
    float LifeTime = 0;           ///< the game time at which it ends
    float DisplacementLength = 0; ///< m flown, at the muzzle's speed
    bool AtPlayerRange = false;   ///< it is coming towards the player

    virtual float Damage() const { return DamageWeaken() * parameter.firepower; }
    virtual float ImpactDamage() const { return DamageWeaken() * parameter.impactPower; }
    float DamageWeaken() const {
        return parameter.WeakenSetting.Evaluate(DisplacementLength / parameter.FalldownSetting);
    }

protected:
    void OnStart() override;
    void OnFrame() override;

    /// Moves by one step, or deals with what is in the way.
    virtual void Motion(Vec3 delta);
    /// What a struck surface suffers. True ends the step there.
    virtual bool Hits(const Ray& ray, RaycastHit hitInfo);
    virtual void AddDecal(const RaycastHit& hitInfo);
    /// True when the surface is a building that breaks.
    bool HitVoxel(const RaycastHit& hitInfo) const;

    /// Breaks each building that one of the blast spheres reaches, once.
    Routine ExplosionDamage();
    /// How many steps ahead it looks for something to strike.
    virtual float StepsAhead() const { return 2; }
    /// m within which the player hears it pass.
    virtual float FlyByRange() const { return 50; }

    // The steps of the above, for projectiles that put them together differently.
    /// Like a ray on `mask`, but through the shooter's own hit boxes.
    std::optional<RaycastHit> CastPastOwner(Ray ray, float reach) const;
    RaycastHit Pierce(const Ray& ray, const RaycastHit& hit) const;
    void HurtVehicle(const RaycastHit& hit) const;
    void HurtSoldier(const RaycastHit& hit);
    void Push(const RaycastHit& hit) const;
    void SoundFlyBy(Vec3 from);
    void SoundNearMiss(Vec3 point) const;
};

} // namespace Drevolt
