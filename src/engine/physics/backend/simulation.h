// The service behind all physics components: Bullet's world, the query trees and the order of a step.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/backend/angular_rows.h"
#include "engine/physics/backend/collider_trees.h"
#include "engine/physics/backend/contact_reporter.h"
#include "engine/physics/backend/wheel_solver.h"
#include "engine/scene/world.h"

namespace Drevolt {

class JointProxy;

class Simulation final : public Service {
    // Declared first because `world` is made from them.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    SoftRowSolver solver_;

public:
    Simulation();
    void Run(Phase phase) override;

    /// Brings new and changed colliders into the world. Everything that looks at colliders calls it first.
    void BindColliders();
    void VisitColliders(const SweptBox& box, const QueryFilter& filter, auto&& visit) {
        BindColliders();
        trees.Visit(box, filter, visit);
    }
    std::optional<RaycastHit> Raycast(const Ray& ray, float reach, const QueryFilter& filter);
    /// Of a terrain on one of these layers that lies over or under a point.
    std::optional<float> TerrainHeight(Vec3 point, LayerMask layers) const;

    std::uint32_t NewColliderId() { return ++lastColliderId_; }
    void AddObstacle(ColliderProxy& collider);
    void RemoveObstacle(ColliderProxy& collider);
    void AddBody(BodyProxy& body);
    void RemoveBody(BodyProxy& body);
    void NoteBodyReparented() { bodiesSorted_ = false; }
    /// Wakes whatever may have been resting on an object that is about to go, the object included.
    void WakeAround(const btCollisionObject& object);

    btDiscreteDynamicsWorld world{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::array<LayerMask, 32> collidingLayers;
    ColliderTrees trees;
    WheelSolver wheels;
    std::vector<JointProxy*> joints;
    std::vector<ColliderProxy*> unbound;
    std::vector<ColliderProxy*> movedObstacles;

private:
    void Step();
    void MoveObstacles();
    void RefreshBodies();
    void ShowInterpolatedPoses();
    void ShowTruePoses();

    std::vector<BodyProxy*> bodies_; ///< parents before their children, when sorted
    std::vector<ColliderProxy*> terrains_;
    ContactReporter contacts_;
    std::uint32_t lastColliderId_ = 0;
    bool bodiesSorted_ = true;
    bool showsPast_ = false;
};

} // namespace Drevolt
