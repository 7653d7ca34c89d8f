// An object that physics moves. Its shape is every solid collider on it and below it, down to the next body.
// Setting the object's pose, or moving an ancestor, carries the body there and keeps its velocity.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/component.h"

namespace Drevolt {

class BodyProxy;

enum class ForceKind {
    Force,         ///< N (N m), during the next physics step
    Acceleration,  ///< the same whatever the mass
    Impulse,       ///< N s, at once: set the mass first
    VelocityChange ///< at once, whatever the mass
};

/// World axes along and about which a body cannot move.
struct AxisLocks {
    glm::bvec3 position{false};
    glm::bvec3 rotation{false};
};

/// While it is inactive or kinematic a body reads zero velocity and ignores forces and new velocities.
class RigidBody final : public Component {
public:
    explicit RigidBody(float mass = 1);
    ~RigidBody() override;

    float drag = 0;               ///< 1/s
    float angularDrag = 0.05f;    ///< 1/s
    float maxAngularVelocity = 7; ///< rad/s
    float restSpeed = 0.1f;       ///< m/s; a body that stays slower falls asleep until something disturbs it
    bool useGravity = true;
    /// Shown between its last two steps, so that it moves evenly at any frame rate. For what the camera rides on.
    bool interpolate = false;
    /// Never passes through a thin wall, at the cost of a ray in each fast step. No body passes through terrain.
    bool continuous = false;
    bool originAboveTerrain = false; ///< for a limb, whose origin is a joint that a hard landing would bury

    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    /// A kinematic body goes only where its object is put, and is immovable to the others.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    void SetLocks(AxisLocks locks);
    /// In metres along the object's axes. The middle of the colliders until it is set.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(Vec3 local);
    /// Multiplies the inertia that the colliders give. Light, jointed bodies are steadier with more.
    void SetInertiaScale(float scale);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const; ///< rad/s, in world space
    void SetAngularVelocity(Vec3 velocity);

    void AddForce(Vec3 force, ForceKind kind = ForceKind::Force);
    void AddForceAt(Vec3 force, Vec3 worldPoint, ForceKind kind = ForceKind::Force);
    void AddTorque(Vec3 torque, ForceKind kind = ForceKind::Force);
    /// About the body's own axes.
    void AddLocalTorque(Vec3 torque, ForceKind kind = ForceKind::Force) { AddTorque(Rotation() * torque, kind); }

    void Wake();
    bool IsAsleep() const;

private:
    friend class BodyProxy;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void OnAncestorsChanged() override;
    /// The up-to-date simulated body, awake; null when forces have no effect.
    BodyProxy* Pushable();
    void Rebuild();
    void RebindColliders();

    float mass_;
    float inertiaScale_ = 1;
    bool kinematic_ = false;
    AxisLocks locks_;
    std::optional<Vec3> centerOfMass_;
    std::unique_ptr<BodyProxy> proxy_; ///< exists while the body runs
};

} // namespace Drevolt
