/*
 * Owns the physics step and keeps Bullet's world in line with the game's colliders, bodies and
 * joints. In the physics phase `Step` takes in changes, moves obstacles, prepares joints, bodies
 * and wheels, steps Bullet once, and then shows the new poses before it reports contacts. The
 * animation phase may replace the shown poses by interpolated ones, and the input phase puts the
 * true ones back. Ray and terrain queries are answered here as well. The lists hold plain
 * pointers, so proxies must be taken out before they are destroyed.
 */
#include "engine/physics/backend/simulation.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/backend/joint_proxy.h"
#include "engine/physics/backend/shape_tests.h"

namespace Drevolt {
namespace {

constexpr int kSolverIterations = 20;
constexpr float kSecondsToFallAsleep = 0.5f;

/// A proxy's group holds its layers. Its mask holds the layers that it collides with, or nothing if it is immovable:
/// so two obstacles never pair up, however often they move.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // One side is enough. An obstacle's mask is empty, so a body's mask alone decides whether
        // the two pair up.
        return (a->m_collisionFilterMask & b->m_collisionFilterGroup) ||
               (b->m_collisionFilterMask & a->m_collisionFilterGroup);
    }
};

/// The colliders of one body may lie on different layers.
bool PartsCollide(const btCollisionShape* first, const btCollisionShape* second) {
    const auto* a = static_cast<const ColliderProxy*>(first->getUserPointer());
    const auto* b = static_cast<const ColliderProxy*>(second->getUserPointer());
    // The pair filter sees a body as a whole, so the layers of single parts are compared here.
    // Shapes without a proxy always collide.
    return !a || !b || Physics::CollidingLayers(a->layer) & MaskOf(b->layer);
}

struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Obstacles have an empty mask and are passed over.
        if (proxy->m_collisionFilterMask & layers)
            static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
        return true;
    }
    int layers = 0;
};

int DepthOf(const Object& object) { return object.Parent() ? DepthOf(*object.Parent()) + 1 : 0; }

} // namespace

Simulation::Simulation() {
    // Static because Bullet keeps only the pointer.
    static PairFilter pairFilter;
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // These callbacks and the deactivation time are globals of Bullet, shared by every world in
    // the process.
    gCompoundChildShapePairCallback = gCompoundCompoundChildShapePairCallback = PartsCollide;
    gDeactivationTime = kSecondsToFallAsleep;
    collidingLayers.fill(kAllLayers);
    // Bullet then updates the bounds of active objects only, so whoever moves an obstacle has to
    // update its bounds.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = kSolverIterations;
    // Islands are solved one by one, so that a body at rest does not iterate as long as a ragdoll beside it.
    world.getSolverInfo().m_minimumSolverBatchSize = 1;
    // Ends the iterations early once the remaining error is this small.
    world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-6f;
}

void Simulation::Run(Phase phase) {
    if (phase == Phase::Input)
        ShowTruePoses();
    else if (phase == Phase::Physics)
        Step();
    else if (phase == Phase::Animation && !World::Current().Config().repeatable)
        ShowInterpolatedPoses();
}

void Simulation::Step() {
    // The order matters: bodies and obstacles must be up to date before joints read the rotations,
    // and joints may wake bodies that are then prepared for the step.
    RefreshBodies();
    MoveObstacles();
    for (JointProxy* joint : joints)
        joint->BeforeStep();
    for (BodyProxy* body : bodies_)
        body->BeforeStep();
    wheels.BeforeStep(*this);

    // With 0 substeps Bullet advances by exactly this time, without saving up a remainder or
    // interpolating by itself.
    world.stepSimulation(Time::kPhysicsStep, 0);

    for (BodyProxy* body : bodies_)
        if (body->IsAwake())
            body->AfterStep();
    // A second loop, so that all awake bodies have taken over their results before any pose is
    // shown.
    for (BodyProxy* body : bodies_)
        if (body->IsAwake() || body->IsShownElsewhere())
            body->ShowPose(0);
    // Last, so that listeners find the poses of the finished step.
    contacts_.Report(dispatcher_);
}

void Simulation::BindColliders() {
    for (ColliderProxy* collider : unbound) {
        collider->awaitsBinding_ = false;
        collider->Bind();
    }
    unbound.clear();
}

void Simulation::MoveObstacles() {
    while (!movedObstacles.empty()) {
        ColliderProxy& collider = *movedObstacles.back();
        movedObstacles.pop_back();
        // The flag tells that the collider is in the list, and `RemoveObstacle` relies on it.
        collider.awaitsStep_ = false;
        collider.RefreshPose();
        collider.obstacle_->setWorldTransform(collider.pose);
        world.updateSingleAabb(collider.obstacle_.get());
    }
}

void Simulation::RefreshBodies() {
    BindColliders();
    // Parents come before their children, so each body is refreshed after those above it. The
    // stable sort keeps the order of adding among equals.
    if (!std::exchange(bodiesSorted_, true)) {
        for (BodyProxy* body : bodies_)
            body->depth = DepthOf(body->body.Self());
        std::ranges::stable_sort(bodies_, {}, &BodyProxy::depth);
    }
    for (BodyProxy* body : bodies_)
        body->Refresh();
}

// Game rules see true poses from the start of a frame to the end of `OnFrame`; late hooks and drawing see these.
void Simulation::ShowInterpolatedPoses() {
    const auto interpolates = [](const BodyProxy* body) { return body->body.interpolate && body->IsAwake(); };
    if (std::ranges::none_of(bodies_, interpolates))
        return;
    RefreshBodies();
    // Right after a step this is 1, a whole step back; a quarter step later it is 0.75, and it
    // reaches 0 when the next step is due.
    const float stepsAgo = 1 - Clamp01(Time::SincePhysicsStep() / Time::kPhysicsStep);
    // A body that has fallen asleep may still be shown at an older pose, so it is included until
    // it has caught up.
    for (BodyProxy* body : bodies_)
        if (interpolates(body) || body->IsShownElsewhere())
            body->ShowPose(stepsAgo);
    showsPast_ = true;
}

void Simulation::ShowTruePoses() {
    // Does nothing unless interpolated poses have been shown since the last time.
    if (!std::exchange(showsPast_, false))
        return;
    RefreshBodies();
    for (BodyProxy* body : bodies_)
        if (body->IsShownElsewhere())
            body->ShowPose(0);
}

std::optional<RaycastHit> Simulation::Raycast(const Ray& ray, float reach, const QueryFilter& filter) {
    // A swept box without size is a line.
    SweptBox line{ray.origin, {}, Normalized(ray.direction), std::min(reach, Physics::kFar)};
    std::optional<RaycastHit> nearest;
    if (line.direction == Vec3{})
        return nearest;
    VisitColliders(line, filter, [&](const ColliderProxy& target) {
        if (const auto hit = IntersectRay(target, line.origin, line.direction, line.reach)) {
            nearest = HitOn(target, *hit);
            // Each hit shortens the line, so a later one can only be as near or nearer: after a
            // hit at 8 m, one at 5 m replaces it, and nothing beyond 5 m counts any more.
            line.reach = hit->distance;
        }
    });
    return nearest;
}

// The height of `point` plays no part. Where terrains overlap, the one added first answers, and
// outside all of them there is no value.
std::optional<float> Simulation::TerrainHeight(Vec3 point, LayerMask layers) const {
    for (const ColliderProxy* terrain : terrains_) {
        const HeightGrid& grid = *terrain->collider.Shape().grid;
        const Vec3 origin = terrain->collider.Position(), local = point - origin;
        if (layers & MaskOf(terrain->layer) && grid.Covers(local.x, local.z))
            return origin.y + grid.HeightAt(local.x, local.z);
    }
    return {};
}

void Simulation::AddObstacle(ColliderProxy& collider) {
    world.addCollisionObject(collider.obstacle_.get(), int(MaskOf(collider.layer)), 0);
    if (collider.form == ColliderProxy::Form::Terrain)
        terrains_.push_back(&collider);
}

void Simulation::RemoveObstacle(ColliderProxy& collider) {
    // Must come before the removal, which takes away the broadphase bounds that it reads.
    // Otherwise bodies asleep on the obstacle would stay in the air.
    WakeAround(*collider.obstacle_);
    world.removeCollisionObject(collider.obstacle_.get());
    std::erase(terrains_, &collider);
    if (std::exchange(collider.awaitsStep_, false))
        std::erase(movedObstacles, &collider);
}

void Simulation::AddBody(BodyProxy& body) {
    bodies_.push_back(&body);
    bodiesSorted_ = false;
}

void Simulation::RemoveBody(BodyProxy& body) {
    // Joints go first, while the body that their constraints refer to still exists.
    for (JointProxy* joint : joints)
        joint->LetGoOf(body);
    std::erase(bodies_, &body);
}

void Simulation::WakeAround(const btCollisionObject& object) {
    // Far enough to reach a hull that stands on its wheels.
    const btVector3 reach(0.1f, 1, 0.1f);
    // The object has to be in the world, because its bounds and layers are read from its
    // broadphase entry.
    const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    Waker waker;
    waker.layers = proxy.m_collisionFilterGroup;
    broadphase_.aabbTest(proxy.m_aabbMin - reach, proxy.m_aabbMax + reach, waker);
    object.activate();
}

} // namespace Drevolt
