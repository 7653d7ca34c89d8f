// A sprung wheel of the nearest body above it. Put its object where the wheel's centre is when the vehicle stands on
// level ground, with z forward and y up: the springs take the weight there, whatever the body's mass.
// It rolls on whatever its object's layer collides with. Casts do not hit it.
#pragma once

#include "engine/physics/rigid_body.h"

namespace Drevolt {

/// The defaults suit a car of about 1200 kg.
struct WheelTuning {
    float radius = 0.4f;          ///< m
    float travel = 0.2f;          ///< m that the wheel can rise before the spring turns hard
    float springFrequency = 1.3f; ///< Hz
    float dampingRatio = 0.6f;
    float inertia = 1.5f;      ///< kg m2
    float spinDamping = 1;     ///< N m for each rad/s: with the motor's torque, this sets the top speed
    float holdingTorque = 300; ///< N m of extra brake while none of the vehicle's motors turns
    float grip = 1;            ///< tyre force for each newton of load
    /// Above zero the wheel is part of a track: while the vehicle's motors differ it slips round instead of resisting
    /// the turn, against this many N m for each rad/s of yaw.
    float skidDamping = 0;

    /// For a hull of about 15 t on eight wheels of 7000 N m: 14 m/s, and 70 degrees a second on the spot.
    static WheelTuning Track() {
        return {.radius = 0.5f, .inertia = 20, .spinDamping = 250, .holdingTorque = 5000, .skidDamping = 15000};
    }
};

class VehicleWheel final : public Component {
public:
    explicit VehicleWheel(WheelTuning wheelTuning = {}) : tuning(wheelTuning) { WakeEarly(); }

    WheelTuning tuning;
    float motorTorque = 0;      ///< N m; positive drives forward
    float brakeTorque = 0;      ///< N m
    float steerAngle = 0;       ///< degrees; positive turns right
    float forwardStiffness = 1; ///< factor on the grip along the rolling direction

    float Rpm() const { return spin_ * 60 / (2 * kPi); }
    bool IsGrounded() const { return grounded_; }
    /// Where to draw the wheel, in world space: sprung, steered and spun.
    Vec3 HubPosition() const { return Position() + Self().Up() * lift_; }
    Quat HubRotation() const { return Rotation() * AroundAxis(steerAngle, kUp) * AroundAxis(roll_, kRight); }

private:
    friend class WheelSolver;

    void OnEnable() override;
    void OnDisable() override;

    float spin_ = 0; ///< rad/s
    float roll_ = 0; ///< degrees
    float lift_ = 0; ///< m above the object
    bool grounded_ = false;
    Ref<RigidBody> body_;
};

} // namespace Drevolt
