// Grenades that are thrown or launched, the placed charge, and the fire that a bottle leaves.
#pragma once

#include "combat/projectiles/blast_bullet.h"
#include "engine/scene/template.h"

namespace Drevolt {

/// Bounces off `hitLayer` until its fuse of `parameter.survivalTime` has burnt down. Nobody is warned of it.
class BouncingGrenade : public Explosive {
protected:
    struct Bounce {
        float radius;      ///< m
        float restitution; ///< share of the speed into a surface that comes back
        float loss;        ///< share of the whole speed that is then lost
    };

    void Throw(Vec3& spinAxis, float& spin);
    void Tumble(Bounce bounce, Vec3& spinAxis, float& spin);
    void Burst(const BlastParameter& blast, const Refs<Renderer>& body);
};

class Frag : public BouncingGrenade {
public:
    BlastParameter grenadeParameter;
    Refs<Renderer> grenadeMesh;
    float range = 0.1f, flexible = 0.5f, resilience = 0.2f; ///< its `Bounce`
    Vec3 normalized;                                        ///< the axis of its spin
    float rotationSpeed = 0;                                ///< degrees a second

    virtual void GrenadeTrigger();

private:
    void OnStart() override;
    void OnFrame() override { Tumble({range, flexible, resilience}, normalized, rotationSpeed); }
};

class MolotovGrenade : public BouncingGrenade {
public:
    BlastParameter explosionConfiguration;
    Refs<Renderer> renderers;
    float grenadeRadius = 0.1f, bounciness = 0.5f, bounceDrag = 0.2f;
    Vec3 rotationAxis;
    float angularSpeed = 0; ///< degrees a second
    Template explosion;     ///< the fire

    virtual void Explode();

private:
    void OnStart() override;
    void OnFrame() override { Tumble({grenadeRadius, bounciness, bounceDrag}, rotationAxis, angularSpeed); }
};

/// Flies like a bullet and bursts where it strikes. Only that hit, not the blast, breaks voxels.
class ImpactGrenade : public Explosive {
public:
    BlastParameter explosionConfiguration;
    Refs<Renderer> renderers;

    bool Hits(const Ray& ray, RaycastHit hitInfo) override;
    virtual void Explode(Vec3 position, Vec3 up);

private:
    virtual LayerMask ScorchedLayers() const = 0;
};

class GrenadeBullet : public ImpactGrenade {
    LayerMask ScorchedLayers() const override { return Layers::kGround; }
};

class GrenadeLauncherProjectile : public ImpactGrenade {
    LayerMask ScorchedLayers() const override { return MaskOf(Layers::kDefault); }
};

/// Lies where it was put until it is set off.
class remoterBomb : public Explosive {
public:
    BlastParameter explosionConfiguration;
    Template explosion;
    Ref<Renderer> BombRenderer;

    void Explode();
    void Motion(Vec3) override {}
    bool Hits(const Ray&, RaycastHit) override { return true; }
    void AddDecal(const RaycastHit&) override {}

private:
    void OnStart() override {}
    void OnFrame() override {}
};

/// Burning fuel, which sets fire to whoever stands in it.
class GroundFire : public Component {
public:
    float radius = 3;   ///< m
    float damage = 12;  ///< each half second
    float duration = 8; ///< s

private:
    void OnStart() override { StartRoutine(Burn()); }
    Routine Burn();
};

} // namespace Drevolt
