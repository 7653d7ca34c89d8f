/*
 * Tests joints under load: ragdolls that fall and come to rest, limbs driven to a pose, and a
 * turret with a cannon on a tank. A driven joint takes the inverse of the rotation it is to reach,
 * so the tests invert their targets, while a spring hinge takes its angle as it is. Results are
 * read from local rotations after the simulation has run for a while.
 */
#include "engine/math/random.h"
#include "support/physics_scenes.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using namespace Sample;
using JointTest = WorldTest;

TEST_F(JointTest, ARagdollDroppedFromTenMetresRestsWithinThreeSecondsOfLanding) {
    Terrain(200, Hills);
    // A soft and a stiff drive are dropped eight times each, at random places and angles, since a
    // ragdoll may settle from one landing and keep twitching after another.
    for (JointDrive drive : {JointDrive{50, 1}, {700, 3}}) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            SCOPED_TRACE(testing::Message() << "spring " << drive.spring << ", attempt " << attempt);
            Object& root = Place({});
            const RagdollParts ragdoll = Humanoid(root);
            root.SetPose({Random::Range(-50, 50), 10, Random::Range(-50, 50)},
                         FromEuler(Random::InUnitSphere() * 180.0f));
            for (DrivenJoint* joint : ragdoll.joints)
                joint->drive = drive;
            // Measured from the hill beneath the part, as the ground differs from place to place.
            const auto height = [](const RigidBody* part) {
                return part->Position().y - Hills(part->Position().x, part->Position().z);
            };
            const RigidBody* hips = ragdoll.bodies[0];
            // A part's place relative to its parent is fixed by its joint. Noted before the fall,
            // it shows afterwards whether the joint was pulled apart by more than 2 cm.
            const Vec3 knee = ragdoll.bodies.back()->Self().LocalPosition();

            ASSERT_TRUE(RunUntil([&] { return height(hips) < 1; }, 3));
            EXPECT_TRUE(RunUntil([&] { return hips->IsAsleep(); }, 3));
            for (const RigidBody* part : ragdoll.bodies)
                EXPECT_THAT(height(part), testing::AllOf(testing::Gt(-0.05f), testing::Lt(0.7f)));
            EXPECT_THAT(ragdoll.bodies.back()->Self().LocalPosition(), IsNear(knee, 0.02));
            root.SetActive(false);
        }
    }
}

TEST_F(JointTest, ALimbIsDrivenTowardsAPoseAsFarAsItsLimitsAllow) {
    const RagdollParts ragdoll = Humanoid(Place({}));
    // Fixes the hips in the air, so that the limbs hang free and what moves is the joint under
    // test.
    ragdoll.bodies[0]->SetKinematic(true);
    for (DrivenJoint* joint : ragdoll.joints)
        joint->drive = {700, 3};
    const auto pitchReached = [&](DrivenJoint& joint, float pitch) {
        // Builds the joint's own frame from its two axes. The second cross product squares up the
        // secondary axis, in case the two given are not at right angles. The wanted pitch is then
        // inverted and expressed in that frame.
        const Vec3 third = Cross(joint.axis, joint.secondaryAxis);
        const Quat space = LookRotation(third, Cross(third, joint.axis));
        joint.targetRotation = Inverse(space) * Inverse(FromEuler(pitch, 0, 0)) * space;
        Run(1.5f);
        return SignedAngle(kDown, joint.Self().LocalRotation() * kDown, kRight);
    };
    // The indices depend on the order in which Humanoid lists its joints.
    DrivenJoint &hip = *ragdoll.joints[8], &knee = *ragdoll.joints[9];
    EXPECT_NEAR(pitchReached(knee, 90), 90, 4);
    EXPECT_NEAR(pitchReached(knee, -60), -5, 2) << "a knee does not bend forward";
    EXPECT_NEAR(pitchReached(hip, -80), -80, 8) << "the leg's weight takes a few degrees";
    // The drive goes on pulling towards 80, but the hip's limit holds it near 25.
    EXPECT_NEAR(pitchReached(hip, 80), 25, 6);
}

TEST_F(JointTest, ATurretAndItsCannonFollowTheirTargetsOnAMovingHull) {
    Floor();
    const Chassis tank = Tank();
    Object& turret = tank.body->Self().AddChild("Turret", {0, 2.5f, 0});
    turret.Add<BoxCollider>(Vec3{2, 0.8f, 2.4f});
    RigidBody& turretBody = turret.Add<RigidBody>(1500);
    auto& ring = turret.Add<DrivenJoint>();
    ring.motion = DrivenJoint::Motion::Swivel;
    ring.drive = {4e5f, 5e4f};
    ring.Connect(*tank.body);
    Object& cannon = turret.AddChild("Cannon", {0, 0, 1});
    cannon.Add<RigidBody>(300).SetCenterOfMass({});
    auto& hinge = cannon.Add<SpringHinge>();
    hinge.limits = {-25, 8};
    hinge.drive = {2e5f, 2e4f};
    hinge.Connect(turretBody);
    ASSERT_TRUE(RunUntil([&] { return tank.body->IsAsleep(); }, 5));

    // The yaw of 200 shows that the ring turns past half a circle. The pitch of 30 is beyond the
    // hinge's limit, so 8 is what it reaches.
    for (auto [yaw, pitch, reached] : {std::tuple{100.0f, -20.0f, -20.0f}, {200.0f, 30.0f, 8.0f}}) {
        ring.targetRotation = FromEuler(0, -yaw, 0);
        hinge.targetAngle = pitch;
        Run(1.5f);
        EXPECT_LT(Angle(turret.LocalRotation(), FromEuler(0, yaw, 0)), 1);
        EXPECT_LT(Angle(cannon.LocalRotation(), FromEuler(reached, 0, 0)), 1);
        EXPECT_THAT(turret.LocalPosition(), IsNear(Vec3(0, 2.5f, 0), 0.02));
        // Driving starts after the first aim has been checked, so the second is made with the hull
        // under way.
        tank.Drive(7000, 3000);
    }

    ring.Remove();
    Step();
    // The turret's 25 m/s is shared with the cannon still hinged to it, 1500 kg to 300 kg. That
    // leaves about 21 m/s, enough to lift both some 16 m in a second, while the hull, no longer
    // joined to them, stays down.
    turretBody.AddForce(kUp * 25.0f, ForceKind::VelocityChange);
    Run(1);
    EXPECT_GT(cannon.Position().y, 15);
    EXPECT_LT(tank.body->Position().y, 1);
}

} // namespace
} // namespace Drevolt
