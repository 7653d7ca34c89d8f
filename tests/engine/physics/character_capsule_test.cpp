/*
 * Walks a capsule over steps, hills, walls and low roofs and checks where its feet end up. Walk
 * imitates a player's frame loop at 60 frames a second, choosing the downward speed from whether
 * the last move left the capsule on the ground. That speed and the grounded flag are kept between
 * calls, so a fall can go on from one Walk into the next.
 */
#include "engine/physics/character_capsule.h"

#include "support/physics_scenes.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using namespace Sample;

class CharacterCapsuleTest : public WorldTest {
protected:
    CharacterCapsuleTest() { Step(); }

    /// As the player does: pressed hard to the ground while on it, else falling. Returns the frames spent in the air.
    int Walk(Vec3 velocity, float seconds) {
        int airborne = 0;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            // On the ground the speed is 10, which holds the capsule down where the ground drops
            // away. The first frame in the air starts again from 0, so that this push does not
            // become part of the fall; then 20/60 is added per frame: 10, 0, 0.33, 0.67.
            fallSpeed = capsule.IsGrounded() ? 10 : wasGrounded ? 0 : fallSpeed + 20.0f / 60;
            wasGrounded = capsule.IsGrounded();
            airborne += !capsule.Move((velocity + kDown * fallSpeed) / 60.0f).below;
        }
        return airborne;
    }
    void StandAt(Vec3 feet) {
        // Puts the centre 1 m above the wanted feet and lets half a second of standing settle the
        // rest.
        capsule.Self().SetPosition(feet + kUp);
        Walk({}, 0.5f);
    }
    Vec3 Feet() const { return capsule.Position() - kUp * capsule.height / 2.0f; }

    CharacterCapsule& capsule = Spawn<CharacterCapsule>();
    float fallSpeed = 0;
    bool wasGrounded = false;
};

TEST_F(CharacterCapsuleTest, ClimbsAQuarterMetreButNotFortyCentimetres) {
    Floor();
    for (auto [height, climbs] : {std::pair{0.1f, true}, {0.25f, true}, {0.4f, false}}) {
        for (float speed : {1.0f, 4.0f, 8.0f}) {
            for (bool asMesh : {false, true}) {
                SCOPED_TRACE(testing::Message() << height << " m at " << speed << (asMesh ? ", mesh" : ", box"));
                // The front face is at z = 1. Lasting 3 / speed, the walk covers about 3 m at any
                // speed, so it ends on top of the step or is stopped at 0.75, the capsule's reach
                // of 0.25 before the face.
                Object& step = Place({0, height / 2, 11});
                step.SetLocalScale({40, height, 20});
                asMesh ? (void)step.Add<MeshCollider>(CubeMesh()) : (void)step.Add<BoxCollider>();
                StandAt({});
                EXPECT_EQ(Walk(kForward * speed, 3 / speed), 0);
                EXPECT_NEAR(Feet().y, climbs ? height : 0, 0.01f);
                // At 8 m/s the time comes to 22 whole frames, or 2.93 m, hence the wide tolerance
                // after a climb.
                EXPECT_NEAR(Feet().z, climbs ? 3 : 0.75f, climbs ? 0.3f : 0.02f);
                step.SetActive(false);
            }
        }
    }
}

TEST_F(CharacterCapsuleTest, WalksOverHillsButNotUpACliff) {
    // From z = 40 the ground rises 2 m per metre, too steep to climb. The last walk would
    // otherwise reach z = 56.
    Terrain(200, [](float x, float z) { return Hills(x, z) + std::max(z - 40, 0.0f) * 2; });
    StandAt({});
    EXPECT_EQ(Walk({3, 0, 4}, 8), 0);
    EXPECT_THAT(Flat(Feet()), IsNear(Vec3(24, 0, 32), 0.7));
    Walk({0, 0, 4}, 6);
    EXPECT_LT(Feet().z, 40.2f);
    EXPECT_TRUE(capsule.IsGrounded());
}

TEST_F(CharacterCapsuleTest, SlidesAlongWallsAndTellsWhatItTouches) {
    struct Pusher : Component {
        Ref<RigidBody> pushed;
        // Contacts with the floor and wall have no body and must not wipe out the one already
        // noted.
        void OnContact(const Contact& contact) override { pushed = contact.otherBody ? contact.otherBody : pushed; }
    };
    const Pusher& pusher = capsule.Self().Add<Pusher>();
    // A collider on the character's own child must not stand in its way.
    capsule.Self().AddChild("Own body").Add<BoxCollider>();
    Floor();
    Block({0, 1, 1.5f}, {100, 2, 1}).SetRole(ColliderRole::Barrier);
    RigidBody& crate = Crate({10.5f, 0.5f, 0.5f});
    StandAt({});
    Walk({3, 0, 3}, 1);
    EXPECT_THAT(Feet(), IsNear(Vec3(3, 0, 0.75f), 0.03));
    EXPECT_THAT(capsule.Velocity(), IsNear(kRight * 3.0f, 0.05));
    EXPECT_TRUE(capsule.Touches().sides && capsule.Touches().below);
    Walk({3, 0, 3}, 4);
    // The crate's near face is at x = 10 and stays there: the capsule stops against it and reports
    // the contact, but does not push.
    EXPECT_THAT(Feet(), IsNear(Vec3(9.75f, 0, 0.75f), 0.03));
    EXPECT_EQ(pusher.pushed, &crate);

    // The underside is at 2, so a capsule 1.8 high can rise 0.2 of the 1 m asked.
    Block({10, 2.5f, 0}, {4, 1, 4});
    EXPECT_TRUE(capsule.Move(kUp).above);
    EXPECT_NEAR(Feet().y, 0.2f, 0.01f);
}

TEST_F(CharacterCapsuleTest, CrouchesUnderALowRoofAndGetsOutOfTheFloorWhenItGrows) {
    Floor();
    Block({0, 1.5f, 3}, {4, 1, 2});
    StandAt({});
    capsule.height = 0.5f;
    Walk({}, 0.5f);
    Walk(kForward * 3.0f, 2);
    EXPECT_THAT(Feet(), IsNear(Vec3(0, 0, 6), 0.03));
    // The height grows about the centre, which is 0.25 above the floor, so the feet are suddenly
    // 0.65 below it. Six frames must bring them back up without a shift sideways.
    capsule.height = 1.8f;
    Walk({}, 0.1f);
    EXPECT_THAT(Feet(), IsNear(Vec3(0, 0, 6), 0.03));
}

} // namespace
} // namespace Drevolt
