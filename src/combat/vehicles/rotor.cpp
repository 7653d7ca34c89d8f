/*
 * Winds a rotor up or down and turns its speed and the driver's controls into forces. Spin runs
 * each frame and moves propellersSpeed between 0 and 1; Fly scales the controls by it, so a slow
 * rotor answers weakly. Glide needs no rotor speed.
 */
#include "combat/vehicles/rotor.h"

#include "combat/vehicles/vehicle.h"

namespace Drevolt {
namespace {

constexpr float kSpinUp = 0.3f;        ///< of full speed, each second
constexpr float kFullSpin = 2000;      ///< degrees a second
constexpr float kControlTurn = 0.007f; ///< rad/s for each step at full stick
constexpr float kBurningLift = 0.3f, kBurningControl = 0.5f;

} // namespace

void Rotor::Spin(bool powered, AudioSource& engine) {
    engine.volume = propellersSpeed / 2;
    engine.pitch = propellersSpeed;
    propellersSpeed = MoveTowards(propellersSpeed, powered ? 1 : 0, kSpinUp * Time::Delta());
    if (propellersSpeed > 0)
        propellers->RotateLocally({0, 0, kFullSpin * propellersSpeed * Time::Delta()});
}

void Rotor::Glide(RigidBody& body) {
    const Vec3 up = body.Self().Up(), nose = Normalized(body.Forward() + up * 0.15f);
    const float airspeed = Dot(body.Velocity(), nose);
    body.angularDrag = std::max(0.2f + 0.01f * airspeed, 0.0f);
    // Only motion across the nose adds drag: 20 m/s sideways gives 0.25, the same speed along the
    // nose 0.05.
    body.drag = 0.05f + 0.01f * Length(Cross(nose, body.Velocity()));
    if (std::abs(airspeed) > body.restSpeed) // a parked one may sleep
        body.AddForce(up * (0.03f * airspeed), ForceKind::Acceleration);
}

void Rotor::Fly(RigidBody& body, Vec4 controls, bool alight, float sink) const {
    controls = Vehicle::Clamp4(controls) * propellersSpeed;
    const Vec3 mast = Normalized(body.Self().Up() + body.Forward() * 0.05f);
    const Vec3 liftDirection = Normalized(mast - Project(mast, kUp) * 0.05f);
    // 1 when it moves straight against its lift, 0 when along it. At full throttle and rotor speed
    // the defaults then give 5 * 1.3 = 6.5 m/s2 instead of 5.
    const float against = Clamp01(-Dot(liftDirection, Normalized(body.Velocity())));
    const float lift = controls.y * propellersForce * (1 + propellersForceScale * against) - kGravity.y - sink;
    const Vec3 turn = Vec3{controls.w, controls.x, -controls.z} * mobility * kControlTurn;
    body.AddForce(liftDirection * lift * (alight ? kBurningLift : 1), ForceKind::Acceleration);
    body.AddLocalTorque(alight ? turn * kBurningControl + fireHazard : turn, ForceKind::VelocityChange);
}

} // namespace Drevolt
