// The rotor that makes a ZuzuzoRoz fly. It sits on the soldier's own object and flies his own body.
#pragma once

#include "combat/vehicles/rotor.h"
#include "engine/render/effects/particles.h"

namespace Drevolt {

class AIBrains_ZuzuzoRoz;

class HelicopterRotation : public Component, public Rotor {
public:
    Ref<RigidBody> _rigidbody;
    Ref<AIBrains_ZuzuzoRoz> aIBrainsZuzuzoRoz;
    Refs<ParticleSystem> fireFxs;
    Ref<Object> flameThrower; ///< shown while he lives; may be missing
    bool burning = false;

    void Rebirth() { SetBurning(false); }
    void Die() { SetBurning(true); }

private:
    void OnCreate() override { audio = Get<AudioSource>(); }
    void OnFrame() override;
    void OnPhysicsStep() override;
    void SetBurning(bool alight);
    bool IsManned() const;

    Ref<AudioSource> audio;
};

} // namespace Drevolt
