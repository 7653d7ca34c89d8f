// Switches a soldier between his two skeletons: the animated one, and a physical copy whose joints pull towards the
// animated pose, hard while he lives and weakly once he is dead.
#pragma once

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/render/renderer.h"

namespace Drevolt {

/// Works out a joint's target from the rotation that its bone should have.
struct CjRotationTool {
    enum class Space { Self, World };

    static void JointTargetLocalRotationStartLocalRotation(DrivenJoint& joint, Quat targetLocalRotation,
                                                           Quat startLocalRotation);
    static void JointTargetRotationstartRotationSpace(DrivenJoint& joint, Quat targetRotation, Quat startRotation,
                                                      Space space);
};

class RagdollComponents : public Component {
public:
    enum class AxialAgreement { X, XN, Y, YN, Z, ZN };
    enum class RagdollState { inAnimate, inRagdoll, inPreInterpolate, inInterpolate };

    /// Which of the spine's axes point up the body, out of the chest and to the right.
    struct ParameterSetting {
        float ExtremitiesScale = 1;
        AxialAgreement AxisAlong = AxialAgreement::XN;
        AxialAgreement AxisForward = AxialAgreement::Z;
        AxialAgreement AxisRight = AxialAgreement::Y;
    };

    Ref<Object> GameObjectOfAnimation, GameObjectOfRagdoll;
    float InterpolationInterval = 0.5f; ///< s of blending back into the animation
    bool needCloseColliders = false;
    ParameterSetting parameter;
    Ref<Animator> animator;
    Refs<Renderer> AllAnimatedRenderer;
    Refs<Collider> AllAnimatedCollider;
    Refs<DrivenJoint> AllJoint;
    Refs<RigidBody> AllRigidbodie;                          ///< the root body first
    Refs<Object> AllRagdollTransform, AllAnimatedTransform; ///< the same bones in the same order, parents first

    RagdollState ragdollState = RagdollState::inAnimate;
    JointDrive jointDrive; ///< what every joint is driven with

    void Ragdoll(Vec3 velocity);
    /// Starts the blend back into the animation.
    void UpdateAnimate();
    void RagdollOver();
    void DoneAnimate() { RagdollOver(); }
    void SetJointDrive(float spring, float damping);

    bool IsRagdollState() const { return ragdollState == RagdollState::inRagdoll; }
    /// Whether the physics moves the bones; far from the player nothing does.
    bool IsSimulated() const { return GameObjectOfRagdoll->IsActive(); }
    /// Lowers the bones as one, by `drop` metres, and leaves them lying still.
    void SetDown(float drop);
    Vec3 GetPosition() const; ///< of the hips
    Vec3 GetVelocity() const { return GetRootRig().Velocity(); }
    RigidBody& GetRootRig() const { return *AllRigidbodie.front(); }
    Object* BoneTransform(HumanBone bone) const { return AllRagdollTransform[IndexOf(bone)]; }
    Object* BoneTransformAnimated(HumanBone bone) const { return AllAnimatedTransform[IndexOf(bone)]; }

    bool isOnBack() const { return GetForward(*BoneTransform(HumanBone::Spine)).y > 0; }
    bool isUpright() const;
    /// The way he will face when he stands up.
    Vec3 GetPlanarForward() const;
    Vec3 GetForward(const Object& bone) const { return TransformVectorHelper(parameter.AxisForward, bone); }
    Vec3 GetAlong(const Object& bone) const { return TransformVectorHelper(parameter.AxisAlong, bone); }
    static Vec3 TransformVectorHelper(AxialAgreement axis, const Object& bone);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    Routine SyncAnimatorPosition();
    void ShowAnimated(bool shown);
    std::size_t IndexOf(HumanBone bone) const;

    // For each joint.
    Refs<Object> jointAims;
    std::vector<Quat> originalRotations;
    // For each bone, where it lay when the get-up began.
    std::vector<Vec3> PositionForLerp;
    std::vector<Quat> RotationForLerp;
    float LerpStartTime = 0;
    mutable std::array<std::optional<std::size_t>, std::size_t(HumanBone::Head) + 1> boneIndices_;
};

} // namespace Drevolt
