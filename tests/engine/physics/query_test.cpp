/*
 * Places shapes at known distances and checks what rays, swept spheres and boxes, and overlap
 * tests report. The expected numbers follow from the geometry, so moving or resizing a shape means
 * working them out again. Queries see changes to the scene without a step in between. Where a loop
 * goes through several shapes, each is switched off at the end, so that the next is met alone.
 */
#include "support/physics_scenes.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using namespace Sample;
using QueryTest = WorldTest;

TEST_F(QueryTest, RaysHitEveryShapeFromOutsideAndNoneFromInside) {
    // The sizes are chosen so that, doubled in scale and turned by 90 degrees, each shape reaches
    // exactly 1 m towards the ray and is met at 499. The second capsule lies along X, and the turn
    // points its cap at the ray: half its length of 1, doubled.
    const std::pair<const char*, std::function<void(Object&)>> shapes[] = {
        {"box", [](Object& object) { object.Add<BoxCollider>(); }},
        {"sphere", [](Object& object) { object.Add<SphereCollider>(); }},
        {"capsule's side", [](Object& object) { object.Add<CapsuleCollider>(0.5f, 3); }},
        {"capsule's cap", [](Object& object) { object.Add<CapsuleCollider>(0.2f, 1, Vec3{}, CapsuleAxis::X); }},
        {"triangles", [](Object& object) { object.Add<MeshCollider>(CubeMesh()); }},
        {"hull", [](Object& object) { object.Add<MeshCollider>(CubeMesh(), MeshForm::Convex); }}};
    for (const auto& [name, add] : shapes) {
        SCOPED_TRACE(name);
        Object& object = Place({0, 0, 500});
        object.SetEuler({0, 90, 0});
        object.SetLocalScale(Vec3{2});
        add(object);

        // The direction is 3 long, yet the distance must come out in metres, 499 and not a third
        // of it.
        const auto hit = Physics::Raycast({{}, kForward * 3.0f});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 499, 1e-3);
        EXPECT_THAT(hit->normal, IsNear(-kForward, 1e-3));
        EXPECT_FALSE(Physics::Raycast({{}, kForward}, 498.9f));
        // Starts inside the shape, so the far wall, met from behind, must not count. The next ray
        // starts beyond the shape.
        EXPECT_FALSE(Physics::Raycast({{0.1f, 0.1f, 499.5f}, kForward}));
        EXPECT_FALSE(Physics::Raycast({{0, 0, 502}, kForward}));
        const auto swept = Physics::CastSphere({{0, 0, 490}, kForward}, 0.5f);
        // The distance is that travelled by the sphere's centre, which stops at 498.5, its radius
        // short of the face.
        EXPECT_NEAR(swept.value().distance, 8.5f, 0.02f);
        object.SetActive(false);
    }
}

TEST_F(QueryTest, TerrainIsWhereItsGridSays) {
    const HeightGrid& grid = *Terrain(200, Hills).Shape().grid;
    for (Vec3 above : {Vec3{0, 4, 0}, {2, 4, 3}, {-41.3f, 4, 77.7f}, {13.9f, 4, 5.9f}}) {
        for (Vec3 direction : {kDown, Vec3{1, -1, 0}, Vec3{-9, -1, -7}, Vec3{0, -1, -8}}) {
            const Vec3 point = Physics::Raycast({above, direction}).value().point;
            // The terrain is centred on the origin but its grid counts from a corner, hence the
            // 100 added to both coordinates. The flat directions make the ray cross many cells
            // before it lands.
            EXPECT_NEAR(point.y, grid.HeightAt(point.x + 100, point.z + 100), 1e-3);
        }
    }
    EXPECT_FALSE(Physics::Raycast({{3, -9, 3}, kUp}));
    EXPECT_NEAR(Physics::CastSphere({{0, 100, 20.4f}, kDown}, 1, 999).value().distance, 99, 0.05f);
}

TEST_F(QueryTest, QueriesSeeChangesAtOnce) {
    Object& parent = Place({});
    Object& child = parent.AddChild("Child", {0, 0, 5});
    Collider& box = child.Add<BoxCollider>();
    const auto distance = [](LayerMask layers = kAllLayers) {
        const auto hit = Physics::Raycast({{}, kForward}, 100, layers);
        return hit ? hit->distance : -1;
    };
    EXPECT_FLOAT_EQ(distance(), 4.5f);
    parent.SetPosition({0, 0, 10});
    // Two moves with no query in between: the last one counts, giving 20 + 5 - 0.5. The scale of 4
    // below brings the near face to 25 - 2 = 23.
    parent.SetPosition({0, 0, 20});
    EXPECT_FLOAT_EQ(distance(), 24.5f);
    child.SetLocalScale({1, 1, 4});
    EXPECT_FLOAT_EQ(distance(), 23);
    child.SetLayer(8);
    EXPECT_EQ(distance(MaskOf(0)), -1);
    EXPECT_FLOAT_EQ(distance(MaskOf(8)), 23);
    box.SetEnabled(false);
    EXPECT_EQ(distance(), -1);
    box.SetEnabled(true);

    RigidBody& vehicle = Crate({0, 50, 0});
    child.SetParent(&vehicle.Self());
    // The crate is at a height of 50, but the box keeps its place in the world when it changes
    // parent, so the same ray finds it and names its new body.
    EXPECT_EQ(Physics::Raycast({{}, kForward})->body, &vehicle);
    // A barrier stops a character but is not seen by rays.
    box.SetRole(ColliderRole::Barrier);
    EXPECT_EQ(distance(), -1);
    vehicle.Self().Destroy();
    Step();
    EXPECT_FALSE(Physics::AnyInSphere({}, 100));
}

TEST_F(QueryTest, ASphereSkipsWhatItStartsInAndABoxCountsIt) {
    Collider& around = Block({0, 0, 0.3f}, Vec3{0.2f});
    Collider& far = Block({0, 0, 6}, Vec3{1});
    // Created after the farther block, so the order of the hits below must come from distance and
    // not from creation.
    Collider& near = Block({0, 0, 3}, Vec3{1});
    Block({3, 0, 3}, Vec3{1});

    const auto hit = Physics::CastSphere({{}, kForward}, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    EXPECT_THAT(hit->point, IsNear(Vec3(0, 0, 2.5f), 0.01));

    std::array<RaycastHit, 4> hits;
    // The box is given by half its size: its front is at 0.5 and meets the far block's face at 5.5
    // after 5. What it overlaps at the start is reported at distance 0.
    ASSERT_EQ(Physics::CastBox({{}, Vec3{0.5f}}, kForward, 10, hits), 3);
    EXPECT_EQ(hits[0].collider, &around);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[2].collider, &far);
    EXPECT_NEAR(hits[2].distance, 5, 0.01f);
    // With room for two hits the nearest two are kept and the far block is left out.
    ASSERT_EQ(Physics::CastBox({{}, Vec3{0.5f}}, kForward, 10, std::span(hits).first(2)), 2);
    EXPECT_EQ(hits[1].collider, &near);
}

TEST_F(QueryTest, OverlapsTestShapesAndNotTheirBounds) {
    Collider& building = Place({0, 0, 10}).Add<MeshCollider>(CubeMesh());
    building.Self().SetLocalScale(Vec3{4});
    EXPECT_THAT(Physics::CollidersInSphere({0, 0, 7}, 1.1f), testing::ElementsAre(&building));
    // The building's corner is at (2, 2, 8), 0.9 away along each axis. The bounds overlap, but the
    // true distance is 1.56, more than the radius of 1.1.
    EXPECT_FALSE(Physics::AnyInSphere({2.9f, 2.9f, 7.1f}, 1.1f));
    EXPECT_FALSE(Physics::AnyInSphere({0, 0, 7}, 1.1f, MaskOf(8, 12)));

    Collider& soldier = Place({2, 0, 2}).Add<CapsuleCollider>(0.3f, 1.8f);
    std::array<Ref<Collider>, 2> found;
    // The long thin box reaches the soldier on the diagonal only when turned towards it. Turned
    // the other way its bounds still cover that spot, so a test of bounds alone would find the
    // soldier both times.
    EXPECT_EQ(Physics::CollidersInBox({{}, {0.2f, 1, 4}, FromEuler(0, -45, 0)}, found), 0);
    EXPECT_EQ(Physics::CollidersInBox({{}, {0.2f, 1, 4}, FromEuler(0, 45, 0)}, found), 1);
    EXPECT_EQ(found[0], &soldier);
}

} // namespace
} // namespace Drevolt
