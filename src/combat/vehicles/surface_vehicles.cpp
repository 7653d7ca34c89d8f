/*
 * Turns a driver's input into wheel torque for cars, opposed track torques for armoured vehicles
 * and thrust for boats. Cars are driven once a frame, the other two in the physics step. All three
 * work out a target pitch for the engine and let the current one creep towards it, so the sound
 * swells and dies away instead of jumping. A wheel keeps the last torque it was given, so whatever
 * ends the driving has to overwrite it.
 */
#include "combat/vehicles/surface_vehicles.h"

#include "core/world/day_night.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

// N m on each wheel.
constexpr float kParkingBrake = 120, kFootBrake = 300, kTrackDrag = 3, kWreckBrake = 100;

constexpr float kCarIdlePitch = 0.5f, kIdlePitch = 0.7f;
constexpr float kRollingRpm = 10;
constexpr float kSteeringRate = 5; ///< full locks a second
constexpr float kAsternShare = 0.15f;

void LowerCenterOfMass(RigidBody& body, float metres) { body.SetCenterOfMass(body.CenterOfMass() + kDown * metres); }

void SetTrack(const Refs<VehicleWheel>& track, float motor, float brake, float stiffness) {
    for (VehicleWheel* wheel : track) {
        wheel->motorTorque = motor;
        wheel->brakeTorque = brake;
        wheel->forwardStiffness = stiffness;
    }
}

} // namespace

void FourWheeled::OnCreate() {
    Vehicle::OnCreate();
    LowerCenterOfMass(*rigidbody, centerOfMassOffset);
    SetBrakes(kParkingBrake);
}

// Clears the motor torque as well, since Drive no longer runs once the driver has left and his
// last throttle would go on pulling against the brake.
void FourWheeled::SetBrakes(float torque) {
    for (const WheelParametric& wheel : wheels) {
        wheel.Wheel->motorTorque = 0;
        wheel.Wheel->brakeTorque = torque;
    }
}

void FourWheeled::DriverEntered() {
    Vehicle::DriverEntered();
    SetBrakes(0);
    StartEngine();
    Tone = 0;
}

void FourWheeled::DriverExited() { SetBrakes(kParkingBrake); }

void FourWheeled::OnFrame() {
    const Vec3 tilt = steerMesh->LocalEuler();
    steerMesh->SetLocalEuler({tilt.x, tilt.y, steerZAxis * wheelSteerFactor});
    // Drive also steers and powers the wheels, so they respond only while the car is driven.
    // Otherwise a manned car idles at 0.5 and an empty one sinks to 0, where SetEnginePitch stops
    // the sound.
    const float pitch = IsDriven() ? Drive(Clamp2(Driver()->brains->CarMove())) : HasDriver() ? kCarIdlePitch : 0;
    Tone = MoveTowards(Tone, pitch, Time::Delta());
    SetEnginePitch(Tone);
}

float FourWheeled::Drive(Vec2 input) {
    const float throttle = input.y;
    // At five locks a second the wheels need 0.2 s from straight ahead to full lock, whatever
    // maxSteerAngle is.
    steerZAxis = MoveTowards(steerZAxis, input.x * maxSteerAngle, kSteeringRate * maxSteerAngle * Time::Delta());
    float pitch = kCarIdlePitch;
    for (const WheelParametric& wheel : wheels) {
        if (wheel.redirect)
            wheel.Wheel->steerAngle = steerZAxis;
        if (!wheel.power)
            continue;
        // Brakes while the wheel still rolls against the throttle: at full throttle, -50 rpm
        // brakes but -5 rpm does not, so near standstill the motor alone reverses the motion.
        const bool braking = throttle != 0 && wheel.Wheel->Rpm() * Sign(throttle) < -kRollingRpm;
        wheel.Wheel->motorTorque = throttle * maxTorque;
        wheel.Wheel->brakeTorque = braking ? kFootBrake : 0;
        // The last powered wheel decides the pitch: 1.1 at full throttle ahead, 0.7 at full
        // reverse, 0.5 while it brakes.
        pitch = kCarIdlePitch + (braking ? 0 : std::abs(throttle) * (throttle > 0 ? 0.6f : 0.2f));
    }
    return pitch;
}

void FourWheeled::OnLateFrame() {
    for (const WheelParametric& wheel : wheels)
        UpdateVisuals(wheel);
}

void FourWheeled::UpdateVisuals(const WheelParametric& wheel) {
    wheel.Wheel->Self().Child(0).SetPose(wheel.Wheel->HubPosition(), wheel.Wheel->HubRotation());
}

void FourWheeled::Die() {
    Vehicle::Die();
    for (const WheelParametric& wheel : wheels)
        wheel.Wheel->Self().SetActive(false);
    audio->Stop();
}

bool FourWheeled::CanTurnTowards(Vec3 deltaPosition) const {
    const float distance = Length(deltaPosition);
    // 2 * r * sin(angle) is the chord of the tightest turn in that direction; a nearer point lies
    // inside the circle. With a range of 5 m, a point square to the side must be over 11 m away,
    // one at 30 degrees over 6 m. Anything within 4 m counts as reachable.
    return distance < 4 || distance > 2 * turningRange * std::sin(Angle(deltaPosition, Forward()) * kDegToRad) + 1;
}

void ArmouredCar::OnCreate() {
    Vehicle::OnCreate();
    LowerCenterOfMass(*rigidbody, centerOfMassOffset);
}

void ArmouredCar::OnPhysicsStep() {
    Vehicle::OnPhysicsStep();
    if (!dead)
        UpdateMovement();
}

void ArmouredCar::UpdateMovement() {
    const Vec2 input = IsDriven() ? Driver()->brains->CarMove() : Vec2();
    const bool idle = input == Vec2();
    // Steering is added to the left track and taken from the right. Half throttle with half right
    // gives (1, 0), so 7000 N m on the left and none on the right; steering alone runs the tracks
    // against each other and turns it on the spot.
    const Vec2 torque = Clamp2({input.y + input.x, input.y - input.x}) * maxTorque;
    SetTrack(L, torque.x, idle ? kTrackDrag : 0, idle ? 1 : stiffness);
    SetTrack(R, torque.y, idle ? kTrackDrag : 0, idle ? 1 : stiffness);
    const float pitch = IsDriven() ? std::min(std::abs(input.x) + std::abs(input.y) + kIdlePitch, 1.0f) : 0;
    Tone = MoveTowards(Tone, pitch, 0.4f * Time::kPhysicsStep);
    audio->pitch = Tone;
}

void ArmouredCar::OnFrame() {
    UpdateTrack(L, *UvUpdateL);
    UpdateTrack(R, *UvUpdateR);
}

void ArmouredCar::UpdateTrack(const Refs<VehicleWheel>& wheels, UvUpdate& offset) const {
    // Rpm times radius is proportional to the speed of the rim; UvUpdateSpeedScale makes up for
    // the constant. The first two wheels are averaged, which is why each side needs at least two.
    const auto rim = [&](int index) { return wheels[index]->Rpm() * wheels[index]->tuning.radius; };
    offset.ChangeOffset({0, (rim(0) + rim(1)) / 2 * UvUpdateSpeedScale * Time::Delta()});
}

void ArmouredCar::DriverEntered() {
    Vehicle::DriverEntered();
    campMarker->SetCamp(Driver()->team);
}

void ArmouredCar::DriverExited() { campMarker->SetCamp(-1); }

void ArmouredCar::Die() {
    Vehicle::Die();
    for (Object* piece : needDetach)
        piece->Destroy();
    // UpdateMovement is skipped once it is dead, so the torques of the last step have to be
    // replaced here.
    SetTrack(L, 0, kWreckBrake, 1);
    SetTrack(R, 0, kWreckBrake, 1);
}

void ArmouredCar::Explode() {
    Vehicle::Explode();
    joint->Remove();
    StartRoutine(ApplyExplosionForce());
}

Routine ArmouredCar::ApplyExplosionForce() {
    co_await NextPhysicsStep(); // by then the joint has let go
    // Velocity changes ignore mass, so the heavy hull hops at about 3 m/s while the turret flies
    // off at about 25.
    rigidbody->AddForce(kUp * 3.0f + Random::InUnitSphere() * 2.0f, ForceKind::VelocityChange);
    rig->AddForce(kUp * 25.0f + Random::InUnitSphere() * 6.0f, ForceKind::VelocityChange);
    rig->AddTorque(Random::InUnitSphere() * 10.0f, ForceKind::VelocityChange);
}

void Boat::OnCreate() {
    Vehicle::OnCreate();
    rigidbody->SetCenterOfMass(kDown * stability);
}

void Boat::DriverEntered() {
    Vehicle::DriverEntered();
    StartEngine();
    audioPitch = 0;
}

void Boat::OnPhysicsStep() {
    Vehicle::OnPhysicsStep();
    Float();
    const float pitch = !HasDriver() ? 0 : inWater ? Steer(Driver()->brains->BoatMove()) : kIdlePitch;
    audioPitch = MoveTowards(audioPitch, pitch, Time::kPhysicsStep);
    SetEnginePitch(audioPitch);
}

void Boat::Float() {
    int submerged = 0;
    for (const Object* sampler : floatingSamplers) {
        const Vec3 position = sampler->Position();
        if (!SeaLevel::InWater(position))
            continue;
        ++submerged;
        // Each sampler carries an equal part of the lift, growing with depth up to floatDepth.
        // With four samplers and the defaults, one that is 0.25 m deep adds 10 * 0.5 / 4 = 1.25
        // m/s2.
        const float share = Clamp01(SeaLevel::Depth(position) / floatDepth) / float(floatingSamplers.size());
        rigidbody->AddForceAt(kUp * floatAcceleration * share, position + kUp, ForceKind::Acceleration);
    }
    // At least three samplers must be under before the boat can be steered.
    inWater = submerged > 2;
}

float Boat::Steer(Vec2 input) {
    const float throttle = input.y < 0 ? input.y * kAsternShare : input.y;
    // Flattened, so that a bow raised by a wave does not drive the boat upwards.
    rigidbody->AddForce(Normalized(Flat(Forward())) * speed * throttle, ForceKind::Acceleration);
    rigidbody->AddLocalTorque(kUp * turnSpeed * input.x, ForceKind::Acceleration);
    return 1 + std::min(std::abs(input.x) / 2 + std::abs(throttle), 1.0f);
}

} // namespace Drevolt
