// A running collider as the simulation and the queries know it. Changes are only noted when they happen, and caught
// up with when somebody looks.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/backend/bullet_math.h"
#include "engine/physics/physics.h"

namespace Drevolt {

class Simulation;

class ColliderProxy {
public:
    /// The shape as it is really used: a mesh collider is one of two.
    enum class Form { Box, Sphere, Capsule, Hull, Triangles, Terrain };

    explicit ColliderProxy(Collider& owner);
    ~ColliderProxy();
    static ColliderProxy* Of(const Collider& collider) { return collider.proxy_.get(); }

    /// Its shape, role, layer or body is about to change: it leaves the world until the next `Bind`.
    void Invalidate();
    void Bind();
    void NoteMoved();
    void RefreshPose();

    Collider& collider;
    const std::uint32_t id;
    Form form = Form::Box;
    ColliderRole role = ColliderRole::Solid;
    int layer = 0;
    Ref<RigidBody> body;
    std::unique_ptr<btCollisionShape> shape; ///< already scaled; a capsule lies along y
    btTransform pose;                        ///< of `shape`, in the world
    Vec3 scale{1};
    Bounds bounds;

private:
    friend class ColliderTrees;
    friend class Simulation;

    void Unbind();
    void MakeShape();
    void ReadPose();
    void EnterSimulation();

    Simulation& simulation_;
    Vec3 terrainMiddle_;
    BodyProxy* host_ = nullptr;                   ///< the body whose shape this is part of
    std::unique_ptr<btCollisionObject> obstacle_; ///< stands in the simulation when there is no host
    btDbvtNode* leaf_ = nullptr;
    bool poseStale_ = false;
    // Which of the lists of work to do hold this proxy.
    bool awaitsBinding_ = false;
    bool awaitsQuery_ = false;
    bool awaitsStep_ = false;
};

} // namespace Drevolt
