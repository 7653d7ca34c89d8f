/*
 * Solves a two-bone limb in closed form. The law of cosines places the middle joint, then each
 * bone is turned in world space, the upper one first because turning it moves the lower one.
 */
#include "engine/animation/reach.h"

namespace Drevolt {
namespace {

void Aim(Object& bone, const Object& child, Vec3 point) {
    bone.SetRotation(RotationBetween(child.Position() - bone.Position(), point - bone.Position()) * bone.Rotation());
}

} // namespace

void Reach(Object& upper, Object& lower, const Object& end, Vec3 target, Vec3 bendTowards) {
    const Vec3 base = upper.Position();
    const float upperLength = Distance(base, lower.Position());
    const float lowerLength = Distance(lower.Position(), end.Position());
    // Keeps the triangle solvable: with lengths 3 and 2, a target 9 away counts as 5 away, which
    // gives forward 3 and outward 0, a straight limb.
    const float span = Clamp(Distance(base, target), std::abs(upperLength - lowerLength), upperLength + lowerLength);
    if (span <= kTinyLength)
        return;

    const Vec3 along = Normalized(target - base);
    const float forward = (upperLength * upperLength - lowerLength * lowerLength + span * span) / (2 * span);
    // Rounding can push the difference just below zero, where the root would be NaN.
    const float outward = std::sqrt(std::max(0.0f, upperLength * upperLength - forward * forward));
    Aim(upper, lower, base + along * forward + Normalized(ProjectOnPlane(bendTowards - base, along)) * outward);
    Aim(lower, end, target);
}

} // namespace Drevolt
