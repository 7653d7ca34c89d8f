/*
 * Runs a joint between two bodies with Bullet constraints: a pivot that holds the anchor points
 * together, and a set of angular rows that turns the bodies. `BeforeStep` attaches the joint once
 * both bodies run, rebuilds the constraints if a centre of mass has moved, and fills the rows anew
 * from the current rotations. A cone joint leaves its limits to Bullet and adds only drives, while
 * a joint about one axis gets its limits from rows too. `LetGoOf` must be called before a body
 * goes away, since the constraints refer to it.
 */
#include "engine/physics/backend/joint_proxy.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>

#include "engine/physics/backend/simulation.h"

namespace Drevolt {
namespace {

constexpr float kStep = Time::kPhysicsStep;
constexpr float kMendRate = 0.3f / kStep; ///< share of a joint's misalignment undone in a second
constexpr float kWakingTurn = 1e-4f;      ///< about half a target's move, in radians, that wakes the bodies
constexpr float kNarrowestCone = 4;       ///< degrees; Bullet takes less to mean a hinge

Quat RotationOf(const BodyProxy& body) { return FromBullet(body.rigid.getWorldTransform().getRotation()); }

/// Axis times radians, the short way round.
Vec3 TurnVector(Quat turn) {
    // A quaternion and its negative mean the same turn; the sign of w picks the one of at most 180
    // degrees.
    const Vec3 axis = Vec3(turn.x, turn.y, turn.z) * Sign(turn.w);
    const float sine = Length(axis);
    // A quarter turn about y has sine and w of 0.7071, so the angle is 2 * atan2 = 1.5708. Near
    // zero the sine equals half the angle, which avoids dividing by almost nothing.
    return sine < kTinyLength ? axis * 2.0f : axis * (2 * std::atan2(sine, std::abs(turn.w)) / sine);
}

/// Degrees about x, within half a turn of `near`.
float TwistOf(Quat turn, float near) { return near + DeltaAngle(near, 2 * std::atan2(turn.x, turn.w) * kRadToDeg); }

} // namespace

JointProxy::JointProxy(Joint& joint) : joint_(joint), simulation_(GetService<Simulation>()) {
    simulation_.joints.push_back(this);
}

JointProxy::~JointProxy() {
    Detach();
    std::erase(simulation_.joints, this);
}

void JointProxy::LetGoOf(const BodyProxy& body) {
    // Afterwards `BeforeStep` tries to attach again on each step, so the joint resumes when both
    // bodies run.
    if (&body == own_ || &body == other_)
        Detach();
}

// Waits for the first step, because a ragdoll is posed after it has been switched on.
bool JointProxy::Attach() {
    const RigidBody* own = joint_.Get<RigidBody>();
    const RigidBody* other = joint_.connected_;
    if (!own || !other || !own->IsRunning() || !other->IsRunning())
        return false;
    own_ = BodyProxy::Of(*own);
    other_ = BodyProxy::Of(*other);
    freedom_ = joint_.GetFreedom();
    // Own position as seen from the other body; this is the point where the pivot holds it.
    anchor_ = other->Self().DirectionToLocal(own->Position() - other->Position());
    const Object* parent = joint_.Self().Parent();
    // From the parent's space to the other body's. If the parent is the other body, the two
    // rotations cancel and `joint_.start_` remains.
    start_ = Inverse(other->Rotation()) * (parent ? parent->Rotation() : Quat{}) * joint_.start_;
    MakeConstraints();
    return true;
}

void JointProxy::Detach() {
    if (!own_)
        return;
    RemoveConstraints();
    // Woken because a sleeping body would go on hanging where the joint had held it.
    std::exchange(own_, nullptr)->rigid.activate();
    std::exchange(other_, nullptr)->rigid.activate();
}

void JointProxy::MakeConstraints() {
    ownCenter_ = own_->centerOfMass;
    otherCenter_ = other_->centerOfMass;
    // Bullet places a body's origin at its centre of mass, so both anchors are shifted by it.
    const btTransform inOwn = ToBullet(-ownCenter_, freedom_.frame);
    const btTransform inOther = ToBullet(anchor_ - otherCenter_, joint_.rest_ * freedom_.offset * freedom_.frame);
    if (freedom_.cone) {
        auto cone = std::make_unique<btConeTwistConstraint>(own_->rigid, other_->rigid, inOwn, inOther);
        // Bullet's twist limit reaches equally far both ways, so only the range's upper end is
        // passed.
        const Vec3 spans = glm::max(Vec3(freedom_.swing, freedom_.range.max), kNarrowestCone) * kDegToRad;
        cone->setLimit(spans.y, spans.x, spans.z);
        pivot_ = std::move(cone);
    } else {
        pivot_ = std::make_unique<btPoint2PointConstraint>(own_->rigid, other_->rigid, inOwn.getOrigin(),
                                                           inOther.getOrigin());
    }
    turning_ = std::make_unique<AngularRows>(own_->rigid, other_->rigid);
    simulation_.world.addConstraint(turning_.get());
    // The flag turns off collisions between the two bodies; giving it to one of the constraints is
    // enough.
    simulation_.world.addConstraint(pivot_.get(), true);
}

void JointProxy::RemoveConstraints() {
    // The world keeps plain pointers, so the constraints must leave it before they are destroyed.
    simulation_.world.removeConstraint(turning_.get());
    simulation_.world.removeConstraint(pivot_.get());
    turning_.reset();
    pivot_.reset();
}

void JointProxy::BeforeStep() {
    if (!own_ && !Attach())
        return;
    if (ownCenter_ != own_->centerOfMass || otherCenter_ != other_->centerOfMass) {
        RemoveConstraints();
        MakeConstraints();
    }
    const bool movable = !own_->rigid.isStaticObject() || !other_->rigid.isStaticObject();
    pivot_->setEnabled(movable);
    turning_->setEnabled(movable);

    const Quat wanted = joint_.Wanted(start_);
    // The last target changes only when this threshold is passed, so a slow drift adds up and
    // wakes the bodies in the end.
    if (Length(TurnVector(wanted * Inverse(lastWanted_))) > 2 * kWakingTurn) {
        lastWanted_ = wanted;
        own_->rigid.activate();
        other_->rigid.activate();
    }

    const Quat own = RotationOf(*own_), other = RotationOf(*other_);
    turning_->rows.clear();
    if (freedom_.cone) {
        // The world-space turn that would take the own body to its target, split over its three
        // axes so that each gets its own spring.
        const Vec3 off = TurnVector(other * wanted * Inverse(own));
        for (Vec3 axis : {own * kRight, own * kUp, own * kForward})
            Drive(axis, Dot(off, axis));
        return;
    }
    const Quat frame = other * joint_.rest_ * freedom_.frame;
    // How far the own body is turned from rest, in the joint's frame: at rest `own` is `other *
    // rest_`, and this is no turn at all.
    const Quat turn = Inverse(frame) * own * freedom_.frame;
    TurnAboutAxis(frame * kRight, turn, Inverse(frame) * other * wanted * freedom_.frame);
    HoldToAxis(frame, turn);
}

void JointProxy::HoldToAxis(Quat frame, Quat turn) {
    // The cross product is the axis and the sine of the turn that brings the hinge axis back; it
    // has no x part, so two rows suffice.
    const Vec3 tilt = Cross(turn * kRight, kRight);
    turning_->rows.push_back({.axis = frame * kUp, .speed = tilt.y * kMendRate});
    turning_->rows.push_back({.axis = frame * kForward, .speed = tilt.z * kMendRate});
}

void JointProxy::TurnAboutAxis(Vec3 axis, Quat turn, Quat wantedTurn) {
    const auto [low, high] = freedom_.range;
    // Measured around the middle, a range across the half turn works: within 100 to 260, a twist
    // of -170 reads as 190.
    const float middle = (low + high) / 2, angle = TwistOf(turn, middle);
    if (high - low >= 360)
        return Drive(axis, (TwistOf(wantedTurn, angle) - angle) * kDegToRad);

    // Goes through the allowed range, not the short way: within -170 to 170, from 160 to -160 is
    // -320 degrees, as +40 would cross the stop.
    Drive(axis, (Clamp(TwistOf(wantedTurn, middle), low, high) - angle) * kDegToRad);
    // The nearer stop allows just the speed that reaches it within this step.
    const float inward = angle < middle ? 1.0f : -1.0f;
    // Negative beyond the stop; 0.1 radians too far then asks for 0.03 back within the step. With
    // a least impulse of 0, the row can push inward but never pull towards the stop.
    const float room = (angle < middle ? angle - low : high - angle) * kDegToRad;
    turning_->rows.push_back(
        {.axis = axis * inward, .speed = -room * (room > 0 ? 1 / kStep : kMendRate), .leastImpulse = 0});
}

// A spring and damper integrated implicitly.
void JointProxy::Drive(Vec3 axis, float radiansOff) {
    const auto [spring, damper, maxForce] = joint_.drive;
    // Without a damper the row aims to close the whole gap in one step; with a damper equal to
    // `kStep * spring`, half of it. Stiff springs stay stable this way. When both are zero there
    // is no row, and no division by zero.
    const float resistance = damper + kStep * spring;
    if (resistance > 0)
        turning_->rows.push_back(
            {axis, radiansOff * spring / resistance, -maxForce * kStep, maxForce * kStep, 1 / (kStep * resistance)});
}

} // namespace Drevolt
