// A running rigid body as Bullet knows it. Bullet's body stands at the centre of mass, with the object's rotation.
#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/backend/collider_proxy.h"

namespace Drevolt {

class BodyProxy {
public:
    explicit BodyProxy(RigidBody& owner);
    ~BodyProxy();
    static BodyProxy* Of(const RigidBody& body) { return body.proxy_.get(); }
    static BodyProxy* Of(const btCollisionObject& object) { return static_cast<BodyProxy*>(object.getUserPointer()); }

    void AddMember(ColliderProxy& collider);
    void RemoveMember(ColliderProxy& collider);
    /// By its index in the compound shape.
    ColliderProxy& Member(int index) const;
    void NoteMoved() { moved_ = true; }
    void NoteMemberMoved() { membersMoved_ = true; }
    /// Its mass or shape has changed: it leaves the simulation until the next `Refresh`.
    void Invalidate();
    /// Catches up with everything that the game has done to the object and its colliders.
    void Refresh();

    bool IsAwake() const { return !rigid.isStaticObject() && rigid.isActive(); }
    void BeforeStep();
    void AfterStep();
    /// Puts the object where the body is, or was `stepsAgo` (0..1). Call it on parents before their children.
    void ShowPose(float stepsAgo);
    /// The object was carried off by an ancestor's `ShowPose`, or shows an earlier pose.
    bool IsShownElsewhere() const { return !rigid.isStaticObject() && (moved_ || showsPast_); }
    Vec3 VelocityBeforeStep(Vec3 point) const;

    RigidBody& body;
    btRigidBody rigid;
    Vec3 centerOfMass; ///< in the object's space, unscaled
    int depth = 0;     ///< in the scene tree

private:
    struct Part {
        ColliderProxy* collider;
        btTransform pose; ///< relative to the object
    };

    void FollowObject();
    void FollowMembers();
    void Rebuild();
    void BuildShape();
    Vec3 Inertia() const;
    void Place(Vec3 objectPosition, Quat rotation);
    void StopAtWalls();
    void StayAboveTerrain();

    Simulation& simulation_;
    std::vector<Part> parts_;
    std::unique_ptr<btCompoundShape> shape_;
    Vec3 middle_;         ///< of the colliders, from the centre of mass
    float thickness_ = 0; ///< half the shape's least extent
    LayerMask colliding_ = 0;
    Vec3 shownPosition_; ///< the object's pose when it last agreed with the body
    Quat shownRotation_;
    btTransform poseBefore_;
    Vec3 velocityBefore_, spinBefore_;
    bool inSimulation_ = false;
    bool moved_ = false;
    bool membersMoved_ = false;
    bool showsPast_ = false;
};

} // namespace Drevolt
