/*
 * Turns a joint's settings into the frame, limits and wanted rotation that its proxy works from.
 * `Connect` records the rest pose and, on a running joint, enables it again, which takes a new
 * start rotation and replaces the proxy.
 */
#include "engine/physics/joints.h"

#include "engine/physics/backend/joint_proxy.h"

namespace Drevolt {

Joint::Joint() { WakeEarly(); }

Joint::~Joint() = default;

void Joint::Connect(RigidBody& other) {
    connected_ = other;
    rest_ = Inverse(other.Rotation()) * Rotation();
    if (IsRunning())
        OnEnable();
}

void Joint::OnEnable() {
    start_ = Self().LocalRotation();
    proxy_ = std::make_unique<JointProxy>(*this);
}

void Joint::OnDisable() { proxy_.reset(); }

Quat DrivenJoint::JointSpace() const {
    const Vec3 third = Normalized(Cross(axis, secondaryAxis));
    return LookRotation(third, Cross(third, axis));
}

Joint::Freedom DrivenJoint::GetFreedom() const {
    if (motion == Motion::Swivel)
        return {.frame = JointSpace() * RotationBetween(kRight, kUp), .range = swivelRange};
    return {.frame = JointSpace(),
            .offset = AroundAxis(swingOffset, JointSpace() * kUp),
            .range = {-twistLimit, twistLimit},
            .cone = true,
            .swing = swingLimit};
}

// The target is applied within the joint's space, and inverted because it is stored as an inverse:
// 20 degrees about x there turns the body -20 degrees about `axis` from `start`.
Quat DrivenJoint::Wanted(Quat start) const {
    const Quat space = JointSpace();
    return start * space * Inverse(targetRotation) * Inverse(space);
}

Joint::Freedom SpringHinge::GetFreedom() const { return {.frame = RotationBetween(kRight, axis), .range = limits}; }

Quat SpringHinge::Wanted(Quat) const { return rest_ * AroundAxis(targetAngle, axis); }

} // namespace Drevolt
