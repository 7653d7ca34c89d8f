/*
 * Pushes, drops and fires rigid bodies in small scenes, then checks where they end up, how fast
 * they move and which contacts they report. Each test builds its scene with the helpers of
 * `Sample`, lets the fixture's world run for some steps or seconds, and compares the outcome with
 * a value worked out by hand, within a tolerance that leaves room for the solver.
 */
#include "engine/math/random.h"
#include "support/physics_scenes.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using namespace Sample;
using RigidBodyTest = WorldTest;

struct ContactLog : Component {
    std::vector<Contact> contacts;
    void OnContact(const Contact& contact) override { contacts.push_back(contact); }
};

TEST_F(RigidBodyTest, EachKindOfForceAndDragChangesVelocityAsItSays) {
    // The speeds fit a mass of 10 and a step of 1/60 s: 60 / 10 / 60 = 0.1 for a force, 60 / 60 =
    // 1 for an acceleration, 60 / 10 = 6 for an impulse. Two steps are run because a push that
    // outlived the first step would double the first two speeds.
    for (auto [kind, speed] : {std::pair{ForceKind::Force, 0.1f},
                               {ForceKind::Acceleration, 1.0f},
                               {ForceKind::Impulse, 6.0f},
                               {ForceKind::VelocityChange, 60.0f}}) {
        RigidBody& body = Crate({});
        body.useGravity = false;
        body.AddForce(kRight * 60.0f, kind);
        Step(2);
        EXPECT_THAT(body.Velocity(), IsNear(kRight * speed, 1e-4));
        body.drag = 8;
        Run(0.5f);
        EXPECT_NEAR(body.Velocity().x / speed, std::exp(-4.0f), 0.01f);
        body.Self().SetActive(false);
        body.AddForce(kRight, kind);
        EXPECT_EQ(body.Velocity(), Vec3{});
    }

    RigidBody& plank = Crate({}, {4, 0.2f, 1});
    // This turn carries the plank's own forward onto world right, so a torque taken in world axes
    // would spin it about the wrong one.
    plank.Self().SetEuler({0, 90, 0});
    plank.AddLocalTorque(kForward, ForceKind::VelocityChange);
    EXPECT_THAT(plank.AngularVelocity(), IsNear(kRight, 1e-4));
    plank.maxAngularVelocity = 0.5f;
    Step();
    EXPECT_NEAR(Length(plank.AngularVelocity()), 0.5f, 1e-3);
}

TEST_F(RigidBodyTest, ALandingIsReportedOnceToTheColliderAndItsBody) {
    Collider& floor = Floor();
    Object& root = Place({0, 5.5f, 0});
    RigidBody& body = root.Add<RigidBody>();
    root.AddChild("Top", kUp).Add<BoxCollider>(Vec3{0.5f});
    Collider& foot = root.AddChild("Foot").Add<BoxCollider>();
    const auto logs = {&root.Add<ContactLog>(), &foot.Self().Add<ContactLog>(), &floor.Self().Add<ContactLog>()};
    ASSERT_TRUE(RunUntil([&] { return body.IsAsleep(); }, 4));

    EXPECT_NEAR(root.Position().y, 0.5f, 0.05f);
    for (const ContactLog* log : logs) {
        ASSERT_EQ(log->contacts.size(), 1u);
        const Contact& contact = log->contacts[0];
        const bool ofFloor = &log->Self() == &floor.Self();
        EXPECT_EQ(contact.other, ofFloor ? &foot : &floor);
        EXPECT_EQ(contact.otherBody, ofFloor ? &body : nullptr);
        EXPECT_THAT(contact.normal, IsNear(ofFloor ? kDown : kUp, 0.01));
        // A fall of 5 m ends at sqrt(2 * 9.81 * 5), about 9.9 m/s. The product is positive for
        // both sides because the velocity and the normal flip together.
        EXPECT_NEAR(Dot(contact.relativeVelocity, contact.normal), 9.9f, 0.3f);
    }

    floor.SetEnabled(false);
    Run(1);
    EXPECT_LT(root.Position().y, -3) << "it sleeps on in the air";
}

TEST_F(RigidBodyTest, EachColliderOfABodyKeepsItsOwnLayerAndRole) {
    Floor();
    Physics::SetLayersCollide(0, 5, false);
    RigidBody& body = Crate({0, 4, 0});
    // The ghost reaches 1.5 below the body's centre and the hit box 2.5, so a rest at 0.5 shows
    // that neither holds it up. The locked rotation keeps the stack upright.
    body.SetLocks({.rotation = glm::bvec3{true}});
    Object& ghost = body.Self().AddChild("Ghost", kDown);
    ghost.SetLayer(5);
    ghost.Add<BoxCollider>();
    body.Self().AddChild("Hit box", kDown * 2.0f).Add<BoxCollider>().SetRole(ColliderRole::QueryOnly);
    Run(2);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.05f);

    ghost.SetLayer(0);
    body.Self().SetPosition({7, 4, 0});
    Run(2);
    EXPECT_THAT(body.Position(), IsNear(Vec3(7, 1.5f, 0), 0.05));

    ghost.SetLocalPosition(kDown * 2.0f);
    body.Self().SetPosition({7, 4, 0});
    Run(2);
    EXPECT_NEAR(body.Position().y, 2.5f, 0.05f);
}

TEST_F(RigidBodyTest, AKinematicChildRidesAlongUntilItIsSetFree) {
    Floor();
    RigidBody& bowl = Crate({0, 10, 0});
    Object& lidObject = bowl.Self().AddChild("Lid", {3, 0, 0});
    lidObject.Add<BoxCollider>();
    RigidBody& lid = lidObject.Add<RigidBody>();
    lid.SetKinematic(true);
    lid.AddForce(kUp * 5.0f, ForceKind::Impulse);
    Run(0.5f);
    EXPECT_THAT(lid.Position(), IsNear(bowl.Position() + kRight * 3.0f, 1e-3));

    // Once free, the lid must neither follow its falling parent nor keep the speed it rode along
    // with.
    lid.SetKinematic(false);
    lid.useGravity = false;
    const Vec3 left = lid.Position();
    Run(2);
    EXPECT_THAT(lid.Position(), IsNear(left, 1e-3));
    EXPECT_LT(bowl.Position().y, 1);
}

TEST_F(RigidBodyTest, FastDebrisStaysAboveTheTerrainAndBehindThinWalls) {
    Terrain(400, Hills);
    Refs<RigidBody> debris;
    const auto mesh = CubeMesh();
    for (int i = 0; i < 30; ++i) {
        Object& piece = Place({float(i) * 2 - 30, 8, Random::Range(-30, 30)});
        piece.SetLocalScale(Vec3{0.2f});
        piece.Add<MeshCollider>(mesh, MeshForm::Convex);
        debris.push_back(piece.Add<RigidBody>());
        debris.back()->SetVelocity(Random::Direction() * 10.0f + kDown * 40.0f);
    }
    Block({100, 50, 0}, {0.05f, 20, 20});
    // At 80 m/s the shot covers 1.33 m a step: from 90.3 it would stand at 99.63 and then at
    // 100.97, and so miss the 0.05 thick wall unless the path between is swept.
    RigidBody& shot = Crate({90.3f, 50, 0}, Vec3{0.2f});
    shot.continuous = true;
    shot.SetVelocity(kRight * 80.0f);
    Run(1);
    EXPECT_LT(shot.Position().x, 100);
    Run(4);
    for (const RigidBody* piece : debris)
        EXPECT_NEAR(piece->Position().y, Hills(piece->Position().x, piece->Position().z) + 0.1f, 0.12f);
}

TEST_F(RigidBodyTest, AnInterpolatedBodyMovesEvenlyAtAnyFrameRate) {
    config.repeatable = false;
    Restart();
    RigidBody& body = Crate({});
    body.useGravity = false;
    body.interpolate = true;
    body.SetVelocity(kRight * 9.0f);
    Step(2);
    for (int frame = 0; frame < 20; ++frame) {
        const float before = body.Position().x;
        world->Step(1.0f / 90);
        // At 9 m/s a frame of 1/90 s is worth 0.1 m. Steps of 1/60 s shown as they are would give
        // 0.15 m in two frames of three and nothing in the third.
        EXPECT_NEAR(body.Position().x - before, 0.1f, 1e-3) << "frame " << frame;
    }
}

} // namespace
} // namespace Drevolt
