// Joints pin the origin of their object's body to another body. The two do not collide with each other.
// Set a joint's fields, then call `Connect` while both bodies stand in the pose that its limits are measured from.
// `Remove` lets go.
#pragma once

#include <memory>

#include "engine/physics/rigid_body.h"

namespace Drevolt {

class JointProxy;

/// A spring that turns a joint towards its target. Stable at any strength.
struct JointDrive {
    float spring = 0;       ///< N m for each radian off target
    float damper = 0;       ///< N m for each rad/s
    float maxForce = 1e13f; ///< N m
};

/// Degrees. A range of a full turn or more is no limit.
struct AngleRange {
    float min = -180;
    float max = 180;
};

class Joint : public Component {
public:
    ~Joint() override;

    Vec3 axis = kRight; ///< in the object's space
    JointDrive drive;   ///< may change at any time

    void Connect(RigidBody& other);
    RigidBody* Connected() const { return connected_; }

protected:
    Joint();

    /// How the body may turn, in the space of `frame`: about x alone within `range`, or within a cone around x.
    struct Freedom {
        Quat frame;
        Quat offset; ///< from the rest pose to the one that the limits are centred on, in the object's space
        AngleRange range;
        bool cone = false;
        Vec2 swing; ///< half angles about y and z
    };

    Quat rest_;  ///< relative to the connected body, at `Connect`
    Quat start_; ///< the object's local rotation when the joint was last enabled

private:
    friend class JointProxy;

    virtual Freedom GetFreedom() const = 0;
    /// The rotation wanted, relative to the connected body, given what `start_` comes to in that space.
    virtual Quat Wanted(Quat start) const = 0;
    void OnEnable() override;
    void OnDisable() override;

    Ref<RigidBody> connected_;
    std::unique_ptr<JointProxy> proxy_;
};

/// A joint that is driven towards a rotation: a ragdoll's limb, a tank's turret.
class DrivenJoint final : public Joint {
public:
    enum class Motion {
        Ball,   ///< twists about `axis` and swings away from it
        Swivel, ///< turns about `secondaryAxis` only
    };

    Vec3 secondaryAxis = kUp;
    Motion motion = Motion::Ball;
    float twistLimit = 45;   ///< degrees either way
    Vec2 swingLimit{45, 45}; ///< degrees either way: about the secondary axis, and about the third
    float swingOffset = 0;   ///< degrees about the secondary axis from the rest pose to the middle of the swing
    AngleRange swivelRange;
    /// For callers to test; `targetRotation` is always read in the joint's own space.
    bool configuredInWorldSpace = false;

    /// The INVERSE of the turn wanted, from the pose in which the joint was last enabled, in the space whose x is
    /// `axis` and whose y is `secondaryAxis`. So with the default axes, lowering its y angle turns the body right.
    Quat targetRotation;

private:
    Quat JointSpace() const;
    Freedom GetFreedom() const override;
    Quat Wanted(Quat start) const override;
};

/// Turns about `axis`, sprung towards an angle. About the default axis, a positive angle pitches down.
class SpringHinge final : public Joint {
public:
    AngleRange limits;
    float targetAngle = 0; ///< degrees from the rest pose

private:
    Freedom GetFreedom() const override;
    Quat Wanted(Quat start) const override;
};

} // namespace Drevolt
