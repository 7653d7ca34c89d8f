// Cars, tracked vehicles and boats. Each asks its driver's controller for steering and throttle.
#pragma once

#include "combat/vehicles/vehicle.h"
#include "core/world/props.h"
#include "engine/physics/joints.h"
#include "engine/physics/wheel.h"

namespace Drevolt {

class FourWheeled : public Vehicle {
public:
    struct WheelParametric {
        Ref<VehicleWheel> Wheel; ///< its first child is the wheel that is seen
        bool power = false;      ///< driven
        bool redirect = false;   ///< steered
    };

    float centerOfMassOffset = 0.5f; ///< m by which it is lowered
    float maxTorque = 300;           ///< N m on each driven wheel
    float maxSteerAngle = 40;        ///< degrees
    float wheelSteerFactor = 3;      ///< turns of the steering wheel for one of the wheels
    float turningRange = 5;          ///< m; the radius of its tightest turn
    Ref<Object> steerMesh;
    std::vector<WheelParametric> wheels;
    float steerZAxis = 0; ///< degrees that it is steering
    float Tone = 0;       ///< the engine's pitch

    /// Whether a point this far from it can be reached without reversing.
    bool CanTurnTowards(Vec3 deltaPosition) const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void DriverEntered() override;
    void DriverExited() override;
    void Die() override;
    /// Returns the pitch that the engine should have.
    float Drive(Vec2 input);
    void SetBrakes(float torque);
    static void UpdateVisuals(const WheelParametric& wheel);
};

/// Scrolls a track's texture.
class UvUpdate : public Component {
public:
    void ChangeOffset(Vec2 Offset) { material->SetTextureOffset("_BaseMap", material->offset + Offset); }

private:
    void OnCreate() override { material = &Get<Renderer>()->OwnMaterial(); }

    Material* material = nullptr; ///< owned by the renderer beside it
};

/// Steers by running its tracks at different speeds.
class ArmouredCar : public Vehicle {
public:
    Refs<VehicleWheel> L, R; ///< at least two a side
    Refs<Object> needDetach; ///< lost when it dies
    Ref<Object> tracksL, tracksR;
    Ref<Joint> joint;             ///< holds the turret on
    Ref<RigidBody> rig;           ///< the turret
    float maxTorque = 7000;       ///< N m on each wheel
    float stiffness = 3;          ///< of the tracks' grip while they are driven
    float centerOfMassOffset = 1; ///< m by which it is lowered
    Ref<UvUpdate> UvUpdateL, UvUpdateR;
    float UvUpdateSpeedScale = 1;
    Ref<CampMarker> campMarker;
    float Tone = 0; ///< the engine's pitch

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void DriverEntered() override;
    void DriverExited() override;
    void Die() override;
    void Explode() override;
    void UpdateMovement();
    void UpdateTrack(const Refs<VehicleWheel>& wheels, UvUpdate& offset) const;
    Routine ApplyExplosionForce();
};

class Boat : public Vehicle {
public:
    float floatAcceleration = 10; ///< m/s2, with every sampler fully under
    float floatDepth = 0.5f;      ///< m at which a sampler is
    float speed = 5;              ///< m/s2 at full throttle
    float turnSpeed = 5;          ///< rad/s2 at full rudder
    float stability = 1;          ///< m from its origin down to its centre of mass
    Refs<Object> floatingSamplers;
    bool inWater = false;
    float audioPitch = 1;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void DriverEntered() override;
    void Float();
    /// Returns the pitch that the engine should have.
    float Steer(Vec2 input);
};

} // namespace Drevolt
