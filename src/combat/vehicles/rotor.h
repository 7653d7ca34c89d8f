// The flight model that the helicopter and the flying ZuzuzoRoz share.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"

namespace Drevolt {

struct Rotor {
    Ref<Object> propellers;            ///< spins about its own z axis
    float propellersForce = 5;         ///< m/s2 at full throttle
    float mobility = 1;                ///< factor on the control torques
    float propellersForceScale = 0.3f; ///< extra lift while it moves against its lift
    float propellersSpeed = 0;         ///< 0..1
    bool flightStatus = false;         ///< airborne
    Vec3 fireHazard;                   ///< rad/s added each step while it burns

protected:
    static constexpr float kSink = 0.5f; ///< m/s2 by which idle lift falls short of gravity

    /// Each frame: winds the rotor up or down.
    void Spin(bool powered, AudioSource& engine);
    /// Each physics step: what the air does to it, manned or not.
    static void Glide(RigidBody& body);
    /// Each manned physics step. `controls` are yaw, throttle, roll and pitch.
    void Fly(RigidBody& body, Vec4 controls, bool alight, float sink) const;
};

} // namespace Drevolt
