// Gives a humanoid skeleton the bodies, colliders and joints of a ragdoll that falls naturally and comes to rest.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"

namespace Drevolt {

/// The skeleton stands upright, unscaled, with straight limbs, the arms hanging or spread. The bones' own axes do not
/// matter, and other bones may lie between these.
struct RagdollBones {
    struct Limb {
        Ref<Object> upper;
        Ref<Object> lower;
        Ref<Object> end; ///< the hand or the foot: it marks where the limb ends and gets no body
    };

    Ref<Object> hips;
    Ref<Object> spine;
    Ref<Object> head;
    Limb leftArm, rightArm, leftLeg, rightLeg;
};

struct RagdollSettings {
    float mass = 70; ///< kg in all
    int layer = 0;   ///< of the bones that get a body; best one that does not collide with itself
    JointDrive drive{.spring = 50, .damper = 1};
    float headRadius = 0.13f;     ///< m
    float armRadius = 0.06f;      ///< m
    float legRadius = 0.085f;     ///< m
    Vec2 trunkSize{0.34f, 0.22f}; ///< m across and deep
};

struct RagdollParts {
    Refs<RigidBody> bodies;   ///< hips, spine, head, then the upper and lower bone of each limb
    Refs<DrivenJoint> joints; ///< one on each body but the hips
    Refs<Collider> colliders; ///< one for each body: on its bone, or on a child of it if it lies askew
};

/// `facing` is the way the skeleton looks, in world space.
RagdollParts BuildRagdoll(const RagdollBones& bones, const RagdollSettings& settings = {}, Vec3 facing = kForward);

} // namespace Drevolt
