/*
 * Builds a ragdoll from the trunk outwards: hips, spine, head, then arms and legs.
 * `RagdollBuilder` gives each bone a body and a collider, joins it to a body made earlier, and
 * collects the results in `parts`. The order matters, since a joint connects to a body that must
 * already exist, and it also fixes the order of the returned lists. Sizes and joint axes come from
 * the bones' world positions and the facing, so the skeleton must be in its rest pose when this
 * runs.
 */
#include "engine/physics/ragdoll.h"

namespace Drevolt {
namespace {

// Measured: with these a fallen ragdoll is still within two seconds.
constexpr float kInertiaScale = 3;
constexpr float kDrag = 0.05f;
constexpr float kAngularDrag = 1.2f;
constexpr float kRestSpeed = 0.35f;
constexpr float kMaxAngularVelocity = 20;

/// Shares of the whole mass; lighter extremities than these make the joints stretch.
constexpr float kHipsShare = 0.2f, kSpineShare = 0.24f, kHeadShare = 0.08f;
// There are four arm bones and four leg bones, so the shares add up to one: 0.2 + 0.24 + 0.08 + 4
// * 0.04 + 4 * 0.08. Change one and another has to make up for it.
constexpr float kArmBoneShare = 0.04f, kLegBoneShare = 0.08f;

struct BallLimits {
    float twist;
    Vec2 swing; ///< forward and back, and sideways
    float forwardOffset = 0;
};

constexpr BallLimits kWaist{30, {35, 25}, 10};
constexpr BallLimits kNeck{60, {40, 30}};
// The offset moves the middle of the forward swing: 100 degrees either way around 40 lets the arm
// go from 60 back to 140 forward. The hip likewise runs from 25 back to 115 forward.
constexpr BallLimits kShoulder{80, {100, 90}, 40};
constexpr BallLimits kHip{35, {70, 45}, 45};
constexpr AngleRange kElbow{-5, 145}; ///< bends forward
constexpr AngleRange kKnee{-145, 5};

// On a tie the later axis wins, so (0.7, 0.7, 0) gives Y.
CapsuleAxis NearestAxis(Vec3 direction) {
    const Vec3 size = glm::abs(direction);
    return size.x > size.y && size.x > size.z ? CapsuleAxis::X : size.y > size.z ? CapsuleAxis::Y : CapsuleAxis::Z;
}

class RagdollBuilder {
public:
    RagdollBuilder(const RagdollSettings& settings, Vec3 facing) : settings_(settings), facing_(Normalized(facing)) {}

    /// A box from `bottom` to `top`, as wide and deep as the trunk.
    RigidBody& AddTrunk(Object& bone, Vec3 bottom, Vec3 top, float share) {
        const Vec3 size{settings_.trunkSize.x, Distance(bottom, top), settings_.trunkSize.y};
        RigidBody& body = AddBody(bone, share);
        const Quat upright = LookRotation(facing_);
        // The box is sized along its holder's axes: x across, y up, z along the facing. A bone
        // turned any other way needs a child to hold it.
        Object& holder = Holder(bone, (bottom + top) / 2.0f, upright, Angle(bone.Rotation(), upright) < 1);
        parts.colliders.push_back(holder.Add<BoxCollider>(size, holder.PointToLocal((bottom + top) / 2.0f)));
        return body;
    }

    RigidBody& AddHead(Object& bone) {
        RigidBody& body = AddBody(bone, kHeadShare);
        // One radius above the bone's origin, so that the sphere rests on the neck joint instead
        // of surrounding it.
        const Vec3 center = bone.DirectionToLocal(kUp * settings_.headRadius);
        parts.colliders.push_back(bone.Add<SphereCollider>(settings_.headRadius, center));
        return body;
    }

    void AddLimb(const RagdollBones::Limb& limb, RigidBody& trunk, float radius, float share, BallLimits root,
                 AngleRange bend) {
        const Vec3 start = limb.upper->Position(), middle = limb.lower->Position(), end = limb.end->Position();
        RigidBody& upper = AddLongBone(*limb.upper, middle, radius, share);
        JoinBall(upper, trunk, middle - start, root);
        // The hand or foot gets no body, so the lower bone reaches one radius past `end` to cover
        // part of it.
        RigidBody& lower = AddLongBone(*limb.lower, end + Normalized(end - middle) * radius, radius, share);
        DrivenJoint& joint = AddJoint(lower, end - middle);
        joint.motion = DrivenJoint::Motion::Swivel;
        joint.swivelRange = bend;
        joint.Connect(upper);
    }

    // The limits are set before `Connect`, which may build the joint's proxy at once.
    void JoinBall(RigidBody& body, RigidBody& parent, Vec3 along, BallLimits limits) {
        DrivenJoint& joint = AddJoint(body, along);
        joint.twistLimit = limits.twist;
        joint.swingLimit = limits.swing;
        joint.swingOffset = limits.forwardOffset;
        joint.Connect(parent);
    }

    RagdollParts parts;

private:
    RigidBody& AddBody(Object& bone, float share) {
        bone.SetLayer(settings_.layer);
        RigidBody& body = bone.Add<RigidBody>(settings_.mass * share);
        body.drag = kDrag;
        body.angularDrag = kAngularDrag;
        body.restSpeed = kRestSpeed;
        body.originAboveTerrain = true;
        body.maxAngularVelocity = kMaxAngularVelocity;
        body.SetInertiaScale(kInertiaScale);
        parts.bodies.push_back(body);
        return body;
    }

    /// Where a collider goes: on the bone itself if their axes agree, else on a child that is turned to suit.
    static Object& Holder(Object& bone, Vec3 position, Quat rotation, bool axesAgree) {
        if (axesAgree)
            return bone;
        // A child's rotation is relative to its parent, so the bone's own rotation is taken out of
        // the world rotation first.
        return bone.AddChild("Collider", bone.PointToLocal(position), Inverse(bone.Rotation()) * rotation);
    }

    RigidBody& AddLongBone(Object& bone, Vec3 tip, float radius, float share) {
        RigidBody& body = AddBody(bone, share);
        const Vec3 along = tip - bone.Position(), center = bone.Position() + along / 2.0f;
        // The largest component is the cosine of the angle to the nearest bone axis. Above 0.98,
        // within about 11 degrees, the capsule sits on the bone along that axis; otherwise a child
        // is turned until its y follows the bone.
        const Vec3 local = glm::abs(bone.DirectionToLocal(Normalized(along)));
        Object& holder =
            Holder(bone, center, RotationBetween(kUp, along), std::max({local.x, local.y, local.z}) > 0.98f);
        parts.colliders.push_back(holder.Add<CapsuleCollider>(
            radius, Length(along) + radius, holder.PointToLocal(center), NearestAxis(holder.DirectionToLocal(along))));
        return body;
    }

    /// A positive turn about the secondary axis carries the bone's tip forward.
    DrivenJoint& AddJoint(RigidBody& body, Vec3 along) {
        Object& bone = body.Self();
        DrivenJoint& joint = bone.Add<DrivenJoint>();
        joint.axis = bone.DirectionToLocal(Normalized(along));
        // A bone pointing down (0, -1, 0) with a facing of (0, 0, 1) gives (-1, 0, 0), and a
        // positive turn about that moves the tip towards +z. A bone parallel to the facing would
        // give a zero vector and no usable axis.
        joint.secondaryAxis = bone.DirectionToLocal(Normalized(Cross(along, facing_)));
        joint.drive = settings_.drive;
        parts.joints.push_back(joint);
        return joint;
    }

    const RagdollSettings& settings_;
    Vec3 facing_;
};

} // namespace

RagdollParts BuildRagdoll(const RagdollBones& bones, const RagdollSettings& settings, Vec3 facing) {
    RagdollBuilder builder(settings, facing);
    const Vec3 waist = bones.spine->Position();
    // The hips box starts one leg radius below the hip joints and the spine box ends one arm
    // radius above the shoulders; the two meet at the waist.
    const Vec3 seat =
        (bones.leftLeg.upper->Position() + bones.rightLeg.upper->Position()) / 2.0f - kUp * settings.legRadius;
    const Vec3 collar =
        (bones.leftArm.upper->Position() + bones.rightArm.upper->Position()) / 2.0f + kUp * settings.armRadius;

    RigidBody& hips = builder.AddTrunk(*bones.hips, seat, waist, kHipsShare);
    RigidBody& spine = builder.AddTrunk(*bones.spine, waist, collar, kSpineShare);
    builder.JoinBall(spine, hips, kUp, kWaist);
    builder.JoinBall(builder.AddHead(*bones.head), spine, kUp, kNeck);
    for (const auto& arm : {bones.leftArm, bones.rightArm})
        builder.AddLimb(arm, spine, settings.armRadius, kArmBoneShare, kShoulder, kElbow);
    for (const auto& leg : {bones.leftLeg, bones.rightLeg})
        builder.AddLimb(leg, hips, settings.legRadius, kLegBoneShare, kHip, kKnee);
    return std::move(builder.parts);
}

} // namespace Drevolt
