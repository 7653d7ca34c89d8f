/*
 * Adds a turn towards a point to the finished pose, split between trunk and head. `Apply` stores
 * each bone's local rotation before turning it, and `Undo` puts it back, so an `Undo` belongs
 * between two calls of `Apply`.
 */
#include "engine/animation/gaze_rig.h"

namespace Drevolt {
namespace {

constexpr float kWidestYaw = 85; // degrees
constexpr float kSteepestPitch = 75;

/// The pitch, then yaw, that brings a line `sideAngle` to the right of straight ahead onto `direction`.
Quat TurnTowards(Vec3 direction, float sideAngle) {
    const float side = sideAngle * kDegToRad;
    // Pitching a line that points aside raises it by only cos(side) * sin(rise), hence the
    // division. The clamp keeps `asin` defined for steep targets.
    const float rise = std::asin(Clamp(direction.y / std::cos(side), -1, 1));
    const float yaw =
        std::atan2(direction.x, direction.z) - std::atan2(std::sin(side), std::cos(side) * std::cos(rise));
    return FromEuler(Clamp(-rise * kRadToDeg, -kSteepestPitch, kSteepestPitch),
                     Clamp(DeltaAngle(0, yaw * kRadToDeg), -kWidestYaw, kWidestYaw), 0);
}

} // namespace

GazeRig::GazeRig(const Animator& animator)
    : spine_{animator.Bone(HumanBone::Spine)}, chest_{animator.Bone(HumanBone::Chest)}, head_{animator.Bone(
                                                                                            HumanBone::Head)} {}

void GazeRig::Apply(const Gaze& gaze, const Object& root) {
    if (gaze.weight <= 0 || !head_.bone)
        return;
    const Vec3 direction = root.DirectionToLocal(Normalized(gaze.point - head_.bone->Position()));
    // Worked out in the root's axes, then carried over to world space, where the bones are turned.
    const Quat turn = root.Rotation() * TurnTowards(direction, gaze.sideAngle) * Inverse(root.Rotation());

    const int trunkBones = (spine_.bone ? 1 : 0) + (chest_.bone ? 1 : 0);
    const float body = trunkBones > 0 ? Clamp01(gaze.bodyWeight) : 0;
    const float weight = Clamp01(gaze.weight);
    // With full weight and a body share of 0.4, spine and chest take 0.2 each, leaving 0.6 for the
    // head.
    for (Joint* joint : {&spine_, &chest_})
        if (joint->bone)
            Turn(*joint, turn, weight * body / float(trunkBones));
    Turn(head_, turn, weight * (1 - body) * gaze.headWeight);
    applied_ = true;
}

void GazeRig::Undo() {
    if (!std::exchange(applied_, false))
        return;
    for (const Joint* joint : {&spine_, &chest_, &head_})
        if (joint->bone)
            joint->bone->SetLocalRotation(joint->unturned);
}

void GazeRig::Turn(Joint& joint, Quat turn, float share) {
    // Stored even for a share of zero, since `Undo` writes to every bone.
    joint.unturned = joint.bone->LocalRotation();
    if (share > 0)
        joint.bone->SetRotation(Slerp(Quat(), turn, share) * joint.bone->Rotation());
}

} // namespace Drevolt
