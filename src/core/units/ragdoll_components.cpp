/*
 * Hands a soldier's body from animation to physics and back. `Ragdoll` copies the animated pose
 * onto the physical bones and frees them, and `OnFrame` then steers their joints towards the
 * animation. `UpdateAnimate` records where the bones lie, `SyncAnimatorPosition` moves the soldier
 * there after a physics step, and `OnLateFrame` blends the bones to the animated pose until
 * `RagdollOver` swaps the skeletons. `ragdollState` decides which of these steps may act, and the
 * bone lists are matched by index throughout.
 */
#include "core/units/ragdoll_components.h"

#include "core/layers.h"
#include "core/units/unit.h"
#include "engine/data/log.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

// Gives the list's size when the bone is not in it, which the checked `at` in `OnCreate` turns
// into an exception.
std::size_t PlaceOf(const Refs<Object>& bones, const Object* bone) {
    return std::find(bones.begin(), bones.end(), bone) - bones.begin();
}

} // namespace

void CjRotationTool::JointTargetLocalRotationStartLocalRotation(DrivenJoint& joint, Quat targetLocalRotation,
                                                                Quat startLocalRotation) {
    if (joint.configuredInWorldSpace)
        Log::Error("SetTargetRotationLocal should not be used with joints that are configured in world space. For "
                   "world space joints, use SetTargetRotation.");
    JointTargetRotationstartRotationSpace(joint, targetLocalRotation, startLocalRotation, Space::Self);
}

void CjRotationTool::JointTargetRotationstartRotationSpace(DrivenJoint& joint, Quat targetRotation, Quat startRotation,
                                                           Space space) {
    // The joint's own frame is built from its two axes; the second cross product makes the up
    // direction square to `axis` even if `secondaryAxis` is not. With X and Y as the axes the
    // frame is the identity.
    const Vec3 forward = Normalized(Cross(joint.axis, joint.secondaryAxis));
    const Quat jointSpace = LookRotation(forward, Normalized(Cross(forward, joint.axis)));
    // The joint wants the rotation from target back to start, expressed in its own frame. When
    // target and start are equal, the result is the identity and the joint pulls nowhere.
    const Quat back = Inverse(targetRotation);
    joint.targetRotation =
        Inverse(jointSpace) * (space == Space::Self ? back * startRotation : startRotation * back) * jointSpace;
}

void RagdollComponents::OnCreate() {
    // Pairs each joint with the animated twin of its bone, so `OnFrame` can look up the aim by
    // joint index.
    for (const DrivenJoint* joint : AllJoint)
        jointAims.push_back(AllAnimatedTransform.at(PlaceOf(AllRagdollTransform, &joint->Self())));
    SetJointDrive(1000, 3);
    GameObjectOfRagdoll->SetActive(false);
}

std::size_t RagdollComponents::IndexOf(HumanBone bone) const {
    // Searched for once per bone and then remembered, so the bone lists must not be reordered
    // after the first lookup.
    auto& index = boneIndices_[std::size_t(bone)];
    if (!index)
        index = PlaceOf(AllAnimatedTransform, animator->Bone(bone));
    return *index;
}

void RagdollComponents::SetJointDrive(float spring, float damping) {
    jointDrive.spring = spring;
    jointDrive.damper = damping;
    for (DrivenJoint* joint : AllJoint)
        joint->drive = jointDrive;
}

void RagdollComponents::ShowAnimated(bool shown) {
    if (needCloseColliders)
        for (Collider* collider : AllAnimatedCollider)
            collider->SetEnabled(shown);
    for (Renderer* renderer : AllAnimatedRenderer)
        renderer->SetEnabled(shown);
}

void RagdollComponents::Ragdoll(Vec3 velocity) {
    if (IsRagdollState())
        return;
    StopRoutines(); // a get-up may be under way
    ShowAnimated(false);

    // Joints measure their targets from the pose in which they wake, so the bones are placed first.
    GameObjectOfRagdoll->SetActive(false);
    // Parents come before children in the list, so placing a child is not undone by its parent
    // moving later.
    GameObjectOfRagdoll->SetRotation({});
    for (std::size_t i = 0; i < AllRagdollTransform.size(); ++i) {
        const Object& twin = *AllAnimatedTransform[i];
        AllRagdollTransform[i]->SetPose(twin.Position(), twin.Rotation());
        AllRagdollTransform[i]->SetLocalScale(twin.LocalScale());
    }
    // Taken after the bones are placed and before the object wakes, so they match the pose from
    // which the joints measure.
    originalRotations.clear();
    for (const DrivenJoint* joint : AllJoint)
        originalRotations.push_back(joint->Self().LocalRotation());

    // Far from the player he simply vanishes, and costs the physics nothing.
    const PlayerInput* player = PlayerInput::instance;
    GameObjectOfRagdoll->SetActive(player && Distance(player->fpsCamera->Position(), Position()) < Unit::kNearPlayer);
    // An earlier get-up left the bodies kinematic, and they would not fall until that is undone.
    for (RigidBody* body : AllRigidbodie) {
        body->SetKinematic(false);
        body->SetVelocity(velocity);
    }
    ragdollState = RagdollState::inRagdoll;
}

void RagdollComponents::SetDown(float drop) {
    std::vector<Vec3> before;
    for (const Object* bone : AllRagdollTransform)
        before.push_back(bone->Position());
    for (std::size_t i = 0; i < AllRagdollTransform.size(); ++i) // a bone may hang from one already lowered
        AllRagdollTransform[i]->SetPosition(before[i] + kDown * drop);
    for (RigidBody* body : AllRigidbodie)
        body->SetVelocity({});
}

void RagdollComponents::OnFrame() {
    if (!IsRagdollState() || !GameObjectOfRagdoll->IsActive())
        return;
    for (std::size_t i = 0; i < AllJoint.size(); ++i)
        CjRotationTool::JointTargetLocalRotationStartLocalRotation(*AllJoint[i], jointAims[i]->LocalRotation(),
                                                                   originalRotations[i]);
}

void RagdollComponents::UpdateAnimate() {
    if (!IsRagdollState())
        return;
    // Leaving `inRagdoll` at once stops `OnFrame` from driving the joints and makes a second call
    // do nothing.
    ragdollState = RagdollState::inPreInterpolate;
    PositionForLerp.clear();
    RotationForLerp.clear();
    for (const Object* bone : AllRagdollTransform) {
        PositionForLerp.push_back(bone->Position());
        RotationForLerp.push_back(bone->Rotation());
    }
    StartRoutine(SyncAnimatorPosition());
}

Routine RagdollComponents::SyncAnimatorPosition() {
    co_await NextPhysicsStep();
    const Vec3 hips = PositionForLerp[IndexOf(HumanBone::Hips)];
    // If no ground lies within 2 m below the hips, he is placed at the hips themselves.
    const auto ground = Physics::Raycast({hips, kDown}, 2, ~Layers::kHitBoxes); // not his own limbs
    Self().SetPose(ground ? ground->point : hips, LookRotation(GetPlanarForward()));
    for (RigidBody* body : AllRigidbodie)
        body->SetKinematic(true); // the blend carries them from here
    LerpStartTime = Time::Now();
    // Set last, because `OnLateFrame` starts blending on this state and needs the start time and
    // kinematic bodies.
    ragdollState = RagdollState::inInterpolate;
}

void RagdollComponents::OnLateFrame() {
    if (ragdollState != RagdollState::inInterpolate)
        return;
    // With the interval at 0.5 s, 0.2 s into the blend gives 0.4. An interval of 0 ends it at once
    // instead of dividing by zero.
    const float t = InterpolationInterval > 0 ? (Time::Now() - LerpStartTime) / InterpolationInterval : 1;
    for (std::size_t i = 0; i < AllRagdollTransform.size(); ++i) {
        const Object& twin = *AllAnimatedTransform[i];
        AllRagdollTransform[i]->SetPose(Lerp(PositionForLerp[i], twin.Position(), t),
                                        Slerp(RotationForLerp[i], twin.Rotation(), t));
    }
    if (t >= 1)
        RagdollOver();
}

void RagdollComponents::RagdollOver() {
    // Cancels a pending `SyncAnimatorPosition`, which would otherwise restart the blend after the
    // ragdoll is switched off.
    StopRoutines();
    ShowAnimated(true);
    GameObjectOfRagdoll->SetActive(false);
    ragdollState = RagdollState::inAnimate;
}

Vec3 RagdollComponents::GetPosition() const {
    // Before the blend begins the soldier's object has not yet been moved to the body, so the
    // physical hips still tell where he is.
    const bool lying = IsRagdollState() || ragdollState == RagdollState::inPreInterpolate;
    return (lying ? BoneTransform(HumanBone::Hips) : BoneTransformAnimated(HumanBone::Hips))->Position();
}

bool RagdollComponents::isUpright() const {
    constexpr float kCos45 = 0.70710677f;
    const Vec3 neck = BoneTransform(HumanBone::Head)->Position() - BoneTransform(HumanBone::Spine)->Position();
    return Normalized(neck).y > kCos45;
}

Vec3 RagdollComponents::GetPlanarForward() const {
    const Object& spine = *BoneTransform(HumanBone::Spine);
    // Lying on his back he will face where his feet point, on his front where his head points;
    // upright, the chest decides. `Flat` drops the vertical part before normalizing.
    return Normalized(Flat(isUpright() ? GetForward(spine) : isOnBack() ? -GetAlong(spine) : GetAlong(spine)));
}

Vec3 RagdollComponents::TransformVectorHelper(AxialAgreement axis, const Object& bone) {
    Vec3 local;
    // The enumerators come in pairs, positive first: `YN` is 3, so 3 / 2 picks y and the odd
    // remainder makes it -1. Reordering them would break this.
    local[int(axis) / 2] = int(axis) % 2 == 0 ? 1 : -1;
    return bone.DirectionToWorld(local);
}

} // namespace Drevolt
