/*
 * Turns springs, motors, brakes and tyre grip into impulses on the hulls, just before a step.
 * Wheels are gathered into runs that share a body, and each run is solved as one. A ray per wheel
 * finds the ground and gives a load from the squeeze of the spring; that load then limits the grip
 * along and across the wheel. Loads go in first, then several rounds of grip, since each impulse
 * changes the velocity that the next wheel sees.
 */
#include "engine/physics/backend/wheel_solver.h"

#include "engine/physics/backend/simulation.h"

namespace Drevolt {
namespace {

constexpr float kStep = Time::kPhysicsStep;
constexpr int kIterations = 8;
constexpr float kForceHeight = 0.3f; ///< m above the ground at which tyres push: vehicles lean less than real ones
constexpr float kBumpStiffness = 6;  ///< times the spring's, beyond its travel
constexpr float kMostLoad = 8;       ///< times a wheel's share of the weight

/// The velocity that a point of the body would have at the end of this step, left alone.
Vec3 ComingVelocity(const btRigidBody& body, Vec3 arm) {
    const btVector3 acceleration = body.getGravity() + body.getTotalForce() * body.getInvMass();
    return FromBullet(body.getVelocityInLocalPoint(ToBullet(arm)) + acceleration * kStep);
}

// Speed gained along `direction` per unit of impulse at the arm's end, the body's turning
// included. Bullet wants a world position here, while `arm` starts at the centre of mass.
float InverseMassAlong(const btRigidBody& body, Vec3 arm, Vec3 direction) {
    return body.computeImpulseDenominator(body.getCenterOfMassPosition() + ToBullet(arm), ToBullet(direction));
}

void DampYaw(btRigidBody& body, Vec3 up, float damping) {
    const btVector3 axis = ToBullet(up);
    const float inverseInertia = body.computeAngularImpulseDenominator(axis);
    const float yaw = body.getAngularVelocity().dot(axis);
    // The divisor leaves a yaw of yaw / (1 + damping * kStep * inverseInertia), which shrinks but
    // never changes sign, however strong the damping.
    body.applyTorqueImpulse(axis * (-yaw * damping * kStep / (1 + damping * kStep * inverseInertia)));
}

} // namespace

/// A wheel on the ground, during one step. Impulses are in N s.
struct WheelSolver::Tyre {
    VehicleWheel* wheel;
    Vec3 normal, forward, side;
    Vec3 arm, sideArm; ///< from the centre of mass to where the forces act
    float load = 0;
    float freeSpin = 0; ///< rad/s before brake and ground have their say
    float brake = 0;    ///< N m s
    float forwardImpulse = 0, sideImpulse = 0;

    /// Brake and grip are solved together: one after the other, a light wheel never holds a heavy hull.
    void Roll(btRigidBody& body) {
        const float radius = wheel->tuning.radius, inertia = wheel->tuning.inertia;
        const float grip = load * wheel->tuning.grip * wheel->forwardStiffness;
        const float inverseMass = InverseMassAlong(body, arm, forward);
        // The wheel's own earlier impulse is taken out, because its total is worked out anew in
        // each round.
        const float speed = Dot(ComingVelocity(body, arm), forward) - forwardImpulse * inverseMass;

        const float toStop = Clamp(-speed / inverseMass, -grip, grip);
        // What the brake must give for the wheel to end without spin while the ground pushes by
        // `toStop`. With radius 0.5, inertia 1, inverse mass 0.01, speed 1, free spin 2 and ample
        // grip, `toStop` is -100 and `toLock` -52. A brake of 60 covers that: impulse -100, spin
        // 0, hull stopped. One of 26 gives impulse -50, spin 1 and speed 0.5, so the wheel still
        // rolls.
        const float toLock = toStop * radius - freeSpin * inertia;
        const float braked = freeSpin + Clamp(toLock, -brake, brake) / inertia;
        // The impulse after which tread and hull move at the same speed, both having yielded to
        // it. Where grip cuts it short, the wheel slips.
        const float impulse = Clamp((braked * radius - speed) / (inverseMass + radius * radius / inertia), -grip, grip);
        wheel->spin_ = braked - impulse * radius / inertia;
        body.applyImpulse(ToBullet(forward * (impulse - std::exchange(forwardImpulse, impulse))), ToBullet(arm));
    }

    void HoldSideways(btRigidBody& body) {
        const float grip = load * wheel->tuning.grip;
        const float slip = Dot(ComingVelocity(body, sideArm), side);
        // Here the slip already contains the earlier impulse, so the correction is added to it.
        // The limit is on the total, so a later round can take back what an earlier one gave.
        const float impulse = Clamp(sideImpulse - slip / InverseMassAlong(body, sideArm, side), -grip, grip);
        body.applyImpulse(ToBullet(side * (impulse - std::exchange(sideImpulse, impulse))), ToBullet(sideArm));
    }
};

void WheelSolver::Remove(VehicleWheel& wheel) {
    std::erase(wheels_, &wheel);
    if (wheel.body_)
        wheel.body_->Wake();
    wheel.body_ = nullptr;
    wheel.grounded_ = false;
}

void WheelSolver::BeforeStep(Simulation& simulation) {
    for (VehicleWheel* wheel : wheels_)
        if (!wheel->body_)
            wheel->body_ = wheel->Self().GetInParents<RigidBody>();

    // Gathers each body's wheels into one run: A B A becomes A A B. The new order stays in the
    // list, so later steps find the runs ready and move nothing.
    for (auto first = wheels_.begin(); first != wheels_.end();) {
        RigidBody* body = (*first)->body_;
        const auto isOurs = [&](const VehicleWheel* wheel) { return wheel->body_ == body; };
        const auto last = std::is_partitioned(first, wheels_.end(), isOurs)
                              ? std::find_if_not(first, wheels_.end(), isOurs)
                              : std::stable_partition(first, wheels_.end(), isOurs);
        if (BodyProxy* hull = body ? BodyProxy::Of(*body) : nullptr)
            Solve(simulation, *hull, {first, last});
        first = last;
    }
}

std::optional<WheelSolver::Tyre> WheelSolver::Touch(Simulation& simulation, BodyProxy& hull, VehicleWheel& wheel,
                                                    float sprungMass) {
    const WheelTuning& tuning = wheel.tuning;
    const float frequency = 2 * kPi * tuning.springFrequency, gravity = -kGravity.y;
    const float droop = gravity / (frequency * frequency); // where the spring is slack
    const float headroom = tuning.travel + tuning.radius;
    const Vec3 up = wheel.Self().Up();
    const auto filter = QueryFilter::Blocking(simulation.collidingLayers[wheel.Self().Layer()], hull.body.Self());
    const auto hit =
        simulation.Raycast({wheel.Position() + up * headroom, -up}, headroom + tuning.radius + droop, filter);
    wheel.grounded_ = hit.has_value();
    if (!hit) {
        wheel.lift_ = MoveTowards(wheel.lift_, -droop, 2 * kStep);
        return {};
    }
    // Zero when the wheel touches at its own object's height, where the spring carries just its
    // share of the weight. With travel 0.2 and radius 0.4 the ray starts 0.6 up, and a hit at 0.9
    // means a lift of 0.1.
    const float lift = headroom + tuning.radius - hit->distance;
    wheel.lift_ = std::min(lift, tuning.travel);

    Tyre tyre{.wheel = &wheel, .normal = hit->normal};
    tyre.side = Normalized(ProjectOnPlane(wheel.Rotation() * AroundAxis(wheel.steerAngle, kUp) * kRight, hit->normal));
    tyre.forward = Cross(tyre.side, hit->normal);
    tyre.arm = tyre.sideArm = hit->point + up * kForceHeight - FromBullet(hull.rigid.getCenterOfMassPosition());
    if (tyre.side == Vec3{})
        return {};

    const float sinking = -Dot(FromBullet(hull.rigid.getVelocityInLocalPoint(ToBullet(tyre.arm))), hit->normal);
    const float squeeze = lift + kBumpStiffness * std::max(lift - tuning.travel, 0.0f);
    const float push = gravity + frequency * frequency * squeeze + 2 * tuning.dampingRatio * frequency * sinking;
    // The push is an acceleration until here. The lower bound keeps the damper from pulling the
    // hull down on a fast rebound.
    tyre.load = sprungMass * Clamp(push, 0, kMostLoad * gravity) * kStep;
    return tyre;
}

void WheelSolver::Solve(Simulation& simulation, BodyProxy& hull, std::span<VehicleWheel* const> wheels) {
    btRigidBody& body = hull.rigid;
    const auto [weakest, strongest] = std::ranges::minmax(wheels, {}, &VehicleWheel::motorTorque);
    const bool driven = weakest->motorTorque != 0 || strongest->motorTorque != 0;
    const bool skidding = weakest->motorTorque != strongest->motorTorque;
    // Comes before the sleep check, or a motor could not start a sleeping vehicle.
    if (driven)
        body.activate();
    if (!hull.IsAwake()) {
        for (VehicleWheel* wheel : wheels)
            wheel->spin_ = 0;
        return;
    }

    std::vector<Tyre> tyres;
    tyres.reserve(wheels.size());
    float yawDamping = 0;
    for (VehicleWheel* wheel : wheels) {
        const WheelTuning& tuning = wheel->tuning;
        wheel->roll_ = Wrap(wheel->roll_ + wheel->spin_ * kRadToDeg * kStep, 360);
        const float freeSpin =
            wheel->spin_ + (wheel->motorTorque - tuning.spinDamping * wheel->spin_) * kStep / tuning.inertia;
        const float brake = (wheel->brakeTorque + (driven ? 0 : tuning.holdingTorque)) * kStep;
        auto tyre = Touch(simulation, hull, *wheel, hull.body.Mass() / float(wheels.size()));
        if (!tyre) {
            wheel->spin_ = MoveTowards(freeSpin, 0, brake / tuning.inertia);
            continue;
        }
        tyre->freeSpin = freeSpin;
        tyre->brake = brake;
        if (skidding && tuning.skidDamping > 0) {
            // Without its forward part the arm gives sideways grip no leverage against turning, so
            // the vehicle can skid round. `DampYaw` resists the turn instead.
            tyre->sideArm -= tyre->forward * Dot(tyre->sideArm, tyre->forward);
            yawDamping += tuning.skidDamping;
        }
        tyres.push_back(*tyre);
    }

    for (const Tyre& tyre : tyres)
        body.applyImpulse(ToBullet(tyre.normal * tyre.load), ToBullet(tyre.arm));
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (Tyre& tyre : tyres) {
            tyre.Roll(body);
            tyre.HoldSideways(body);
        }
    }
    DampYaw(body, hull.body.Self().Up(), yawDamping);
}

} // namespace Drevolt
