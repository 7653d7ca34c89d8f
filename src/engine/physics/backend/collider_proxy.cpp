/*
 * Turns a collider into a Bullet shape, a leaf in the query trees and, unless it is query-only,
 * either a part of a body or an obstacle standing alone. Invalidate takes all of that away and
 * queues the proxy on the simulation's unbound list; Bind builds it again from the collider's
 * present settings. Moves only set flags and join lists, and RefreshPose later recomputes the
 * pose, or rebinds the proxy if its scale has changed.
 */
#include "engine/physics/backend/collider_proxy.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/backend/body_proxy.h"
#include "engine/physics/backend/mesh_forms.h"
#include "engine/physics/backend/simulation.h"

namespace Drevolt {
namespace {

using Kind = ColliderShape::Kind;

constexpr float kSmallestSize = 1e-3f; ///< m; a shape scaled to nothing still needs a volume
constexpr float kHullMargin = 0.01f;   ///< m that a hull is grown by, so that resting contacts stay shallow
constexpr float kScaleTolerance = 1e-4f;

// The sign is kept because hulls and triangle meshes can be mirrored: (2, -3, 0.00001) becomes (2,
// -3, 0.0001).
Vec3 UsableScale(const Object& object) {
    const Vec3 scale = object.Scale();
    return glm::max(glm::abs(scale), kScaleTolerance) * Vec3(Sign(scale.x), Sign(scale.y), Sign(scale.z));
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& capsule, Vec3 scale) {
    const int along = int(capsule.axis);
    const float radius = capsule.radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // Bullet wants the height without the caps: a height of 2 and a radius of 0.5 give 1, and a
    // capsule shorter than two radii becomes a sphere.
    return std::make_unique<btCapsuleShape>(std::max(radius, kSmallestSize),
                                            std::max(capsule.height * scale[along] - 2 * radius, 0.0f));
}

std::unique_ptr<btCollisionShape> MakeHull(const CollisionMesh& mesh, Vec3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    hull->setMargin(kHullMargin);
    for (Vec3 corner : mesh.GetHull().triangles.positions)
        hull->addPoint(ToBullet(corner * scale), false);
    hull->recalcLocalAabb();
    return hull;
}

// Quarter turns, with w first: about z for X and about x for Z. The former takes y to -x, which is
// all the same to a capsule.
Quat TurnFromY(CapsuleAxis axis) {
    constexpr float kHalfRoot = 0.70710678f;
    switch (axis) {
    case CapsuleAxis::X: return {kHalfRoot, 0, 0, kHalfRoot};
    case CapsuleAxis::Z: return {kHalfRoot, kHalfRoot, 0, 0};
    default: return {};
    }
}

} // namespace

ColliderProxy::ColliderProxy(Collider& owner)
    : collider(owner), id(GetService<Simulation>().NewColliderId()), simulation_(GetService<Simulation>()) {
    Invalidate();
}

ColliderProxy::~ColliderProxy() {
    Unbind();
    if (awaitsBinding_)
        std::erase(simulation_.unbound, this);
}

void ColliderProxy::Invalidate() {
    Unbind();
    // However often it is invalidated, it stands on the list once.
    if (!std::exchange(awaitsBinding_, true))
        simulation_.unbound.push_back(this);
}

// The shape goes last, since the body or the obstacle points to it until then.
void ColliderProxy::Unbind() {
    if (leaf_)
        simulation_.trees.Remove(*this);
    if (host_)
        std::exchange(host_, nullptr)->RemoveMember(*this);
    if (obstacle_) {
        simulation_.RemoveObstacle(*this);
        obstacle_.reset();
    }
    shape.reset();
}

void ColliderProxy::Bind() {
    const ColliderShape& source = collider.Shape();
    if (source.kind == Kind::Mesh && !source.mesh)
        return;
    layer = collider.Layer();
    role = collider.Role();
    // Settled before MakeShape, which picks the form of a mesh by role and body.
    if (role == ColliderRole::Solid && !simulation_.collidingLayers[layer])
        role = ColliderRole::QueryOnly;
    body = collider.Body();
    scale = UsableScale(collider.Self());
    MakeShape();
    ReadPose();
    simulation_.trees.Insert(*this);
    if (role != ColliderRole::QueryOnly)
        EnterSimulation();
}

void ColliderProxy::EnterSimulation() {
    if (body) {
        // The body's proxy must exist by now. Friction and layer are read later, in its Rebuild.
        host_ = BodyProxy::Of(*body);
        host_->AddMember(*this);
        return;
    }
    obstacle_ = std::make_unique<btCollisionObject>();
    obstacle_->setCollisionShape(shape.get());
    obstacle_->setWorldTransform(pose);
    obstacle_->setFriction(collider.Friction());
    obstacle_->forceActivationState(ISLAND_SLEEPING);
    simulation_.AddObstacle(*this);
}

void ColliderProxy::MakeShape() {
    const ColliderShape& source = collider.Shape();
    const Vec3 size = glm::abs(scale);
    switch (source.kind) {
    case Kind::Box:
        form = Form::Box;
        shape = std::make_unique<btBoxShape>(ToBullet(glm::max(source.size * size / 2.0f, kSmallestSize)));
        break;
    case Kind::Sphere:
        form = Form::Sphere;
        shape = std::make_unique<btSphereShape>(
            std::max(source.radius * std::max({size.x, size.y, size.z}), kSmallestSize));
        break;
    case Kind::Capsule:
        form = Form::Capsule;
        shape = MakeCapsule(source, size);
        break;
    case Kind::Mesh:
        // Bullet's triangle meshes cannot move, so a mesh that takes part in a body's collisions
        // becomes a hull. One that is only queried keeps its triangles unless it asks to be
        // convex.
        form =
            source.form == MeshForm::Convex || (body && role != ColliderRole::QueryOnly) ? Form::Hull : Form::Triangles;
        if (form == Form::Hull)
            shape = MakeHull(*source.mesh, scale);
        else
            shape = std::make_unique<btScaledBvhTriangleMeshShape>(&source.mesh->GetTree().shape, ToBullet(scale));
        break;
    case Kind::Terrain: {
        form = Form::Terrain;
        const HeightGrid& grid = *source.grid;
        const auto [lowest, highest] = std::ranges::minmax(grid.heights);
        // Bullet reads the heights from the grid's own array, which must stay in place while this
        // shape lives. The extra metre each way gives even flat ground bounds with some height.
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(grid.columns, grid.rows, grid.heights.data(),
                                                                   lowest - 1, highest + 1, 1, false);
        terrain->setLocalScaling({grid.spacing, 1, grid.spacing});
        terrain->buildAccelerator();
        shape = std::move(terrain);
        // Bullet centres a height field on its bounds: 5 columns and 3 rows, 2 m apart, with
        // heights from 0 to 10 have their middle at (4, 5, 2).
        terrainMiddle_ =
            Vec3(float(grid.columns - 1) * grid.spacing, lowest + highest, float(grid.rows - 1) * grid.spacing) / 2.0f;
        break;
    }
    }
    shape->setUserPointer(this);
}

void ColliderProxy::ReadPose() {
    const Object& object = collider.Self();
    const ColliderShape& source = collider.Shape();
    // Terrain takes only the object's position, neither its rotation nor its scale.
    if (form == Form::Terrain)
        pose = ToBullet(object.Position() + terrainMiddle_, Quat{});
    else
        pose = ToBullet(object.PointToWorld(source.center), object.Rotation() * TurnFromY(source.axis));
    btVector3 low, high;
    shape->getAabb(pose, low, high);
    bounds = {FromBullet(low), FromBullet(high)};
    poseStale_ = false;
}

void ColliderProxy::NoteMoved() {
    // An unbound proxy needs no note, as Bind reads the pose afresh.
    if (!leaf_)
        return;
    poseStale_ = true;
    simulation_.trees.NoteMoved(*this);
    if (host_)
        host_->NoteMemberMoved();
    if (obstacle_ && !std::exchange(awaitsStep_, true))
        simulation_.movedObstacles.push_back(this);
}

void ColliderProxy::RefreshPose() {
    if (!poseStale_)
        return;
    // The size is baked into the shape, so a new scale needs a full rebind, with a new leaf and a
    // new place in the host.
    if (Distance(UsableScale(collider.Self()), scale) > kScaleTolerance) {
        Unbind();
        Bind();
    } else {
        ReadPose();
    }
}

} // namespace Drevolt
