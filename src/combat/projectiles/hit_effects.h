// Small consequences of hits and falls.
#pragma once

#include <array>

#include "core/world/pool_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/particles.h"

namespace Drevolt {

class Unit;

/// The drop of blood that a shot knocks out of a wound, and the spray that bursts from the wound with it.
class InjuryEffects : public BloodParticle {
public:
    // The drop's own fields, by the names that the hits use.
    float& CollectionTime = expires; ///< game time at which it is removed
    Vec3& fallVelocity = velocity;
    Ref<ParticleSystem> spray;         ///< stays where the wound was, and lives out its particles
    std::array<Color, 2> teamColors{}; ///< by team

    /// A shot that went home: one drop flies off the wound, onwards and out.
    static void Spill(Vec3 wound, Vec3 shot, int team);

private:
    void OnStart() override;
};

/// On a part of a ragdoll: a living soldier is hurt when it strikes something fast.
class FalloutDamage : public Component {
public:
    Ref<Unit> GetActor;
    Ref<RigidBody> GetRigidbody;

    /// The health that striking something at `speed` m/s takes; none up to 10 m/s.
    static float HarmAt(float speed);

private:
    void OnStart() override { GetRigidbody = Get<RigidBody>(); }
    void OnPhysicsStep() override { speed_ = Length(GetRigidbody->Velocity()); }
    void OnContact(const Contact& contact) override;

    float speed_ = 0; ///< m/s before this step; by the time of a contact the blow has been absorbed
};

class AutoDestory : public Component {
    static constexpr float kLifetime = 2; ///< s

    void OnStart() override { Self().DestroyAfter(kLifetime); }
};

} // namespace Drevolt
