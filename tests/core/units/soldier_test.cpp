/*
 * Puts soldiers on the drill ground, gives them orders, lets simulated time pass with Run,
 * RunUntil or Step, and then reads pose, health and flags. Orders stay in force until they are
 * written again, so a test that changes the scene midway has to cancel those that no longer fit.
 * Hits, fire, water and falls come on top of the orders, and the tests follow a soldier through
 * them until he recovers, dies or respawns. Waiting times and tolerances belong together: a check
 * made sooner may catch him still in motion.
 */
#include "combat/vehicles/chair.h"
#include "combat/vehicles/vehicle.h"
#include "core/progress.h"
#include "core/units/receiving_shots.h"
#include "core/world/day_night.h"
#include "drill_ground.h"
#include "engine/platform/preferences.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

constexpr const char* kSoldier = "Soldier/0";

class SoldierTest : public DrillGroundTest {
protected:
    /// The factor of the hit box that a level shot at this height meets; 0 for a miss.
    static float WorthAt(float height) {
        // The ray starts 5 m in front of the origin and runs 10 m back through it at x = 0, so the
        // answer means something only while the soldier stands there.
        const auto hit = Physics::Raycast({{0, height, 5}, -kForward}, 10, Layers::kHitBoxes);
        return hit ? ReceivingShots::Of(*hit->collider)->multiplier : 0;
    }
    static float HeadHeight(const Unit& soldier) {
        return soldier.CopiesForRagdoll->BoneTransform(HumanBone::Head)->Position().y;
    }
};

TEST_F(SoldierTest, WalksOnTheGroundWithHisBarrelAlongHisAim) {
    Unit& soldier = Enlist(kSoldier);
    const std::pair<Vec3, Vec3> aimsAndVelocities[] = {
        {{0, 0, 1}, {0, 0, 3.2f}}, {{1, 0.5f, 1}, {0, 0, 2}}, {{-1, -0.4f, 0.2f}, {2, 0, 0}}, {{0.3f, 0, -1}, {}}};
    for (const auto& [aim, velocity] : aimsAndVelocities) {
        const Vec3 start = soldier.Position();
        // Assigning a whole set of orders also returns those not named here to their defaults.
        OrdersOf(soldier) = {.aim = Normalized(aim), .velocity = velocity};
        Run(1);
        // One second has passed, so the way covered equals the velocity in number.
        EXPECT_THAT(soldier.Position(), IsNear(start + velocity, 0.1f));
        EXPECT_LT(Angle(soldier.usingWeapon->Forward(), aim), 2) << aim.x;
        // The muzzle should rise from 1.35 m by the sine of the aim's elevation: {1, 0.5, 1} has
        // length 1.5, so y becomes 0.33 and the height about 1.68 m.
        EXPECT_NEAR(soldier.GunMuzzlePosition().y, 1.35f + Normalized(aim).y, 0.2f) << aim.x;
    }
}

TEST_F(SoldierTest, StandingHeTurnsOnlyByWhatHisAimStraysBeyondFiftyDegrees) {
    Unit& soldier = Enlist(kSoldier);
    // The second number is what remains of the aim beyond 50 degrees: 80 leaves 30, 170 leaves
    // 120, and 50 itself leaves nothing.
    for (const auto& [aim, turn] : {std::pair{50.0f, 0.0f}, {80.0f, 30.0f}, {-80.0f, -30.0f}, {170.0f, 120.0f}}) {
        // Every case starts from heading 0, so the turn is measured from there and not from where
        // the case before left him.
        soldier.Self().SetRotation({});
        OrdersOf(soldier) = {.aim = FromEuler(0, aim, 0) * kForward};
        Run(0.3f);
        // DeltaAngle wraps the difference, so a heading of 330 degrees compares as -30.
        EXPECT_NEAR(DeltaAngle(0, soldier.Self().Euler().y), turn, 0.01f) << aim;
    }
}

TEST_F(SoldierTest, StandingSideOnHeTwistsAtTheWaistNoFurtherOneWayThanTheOther) {
    constexpr float kFarthestTwist = 60; // degrees between hips and trunk
    Unit& soldier = Enlist(kSoldier);
    const Object& hips = *soldier.GetAnimator->Bone(HumanBone::Hips);
    const Object& spine = *soldier.GetAnimator->Bone(HumanBone::Spine);
    // He is not turned back between these aims, so each twist starts from the stance that the one
    // before left.
    for (const float degrees : {-60.0f, -120.0f, 0.0f, 60.0f, 120.0f, 30.0f}) {
        const Vec3 aim = FromEuler(0, degrees, 0) * kForward;
        OrdersOf(soldier) = {.aim = aim};
        Run(0.5f);
        EXPECT_LT(std::abs(DeltaAngle(hips.Euler().y, spine.Euler().y)), kFarthestTwist) << degrees;
        EXPECT_LT(Angle(soldier.usingWeapon->Forward(), aim), 2) << degrees;
    }
}

TEST_F(SoldierTest, HisHitBoxesFollowHimDownIntoACrouch) {
    Unit& soldier = Enlist(kSoldier);
    Run(0.5f);
    // Standing, he has body at 0.3 and 1.3 m, his head, which counts double, at 1.65 m, and
    // nothing at 1.9 m.
    EXPECT_THAT((std::vector{WorthAt(0.3f), WorthAt(1.3f), WorthAt(1.65f), WorthAt(1.9f)}),
                testing::ElementsAre(1, 1, 2, 0));
    OrdersOf(soldier).crouch = true;
    Run(0.5f);
    // The double factor has come down to 1.2 m, where his body was before, and a shot at 1.45 m
    // now passes over him.
    EXPECT_THAT((std::vector{WorthAt(0.6f), WorthAt(1.2f), WorthAt(1.45f)}), testing::ElementsAre(1, 2, 0));
}

TEST_F(SoldierTest, ShootsAndReloadsUntilHisRoundsAreGoneAndAsksForMoreOnTheWay) {
    Unit &soldier = Enlist(kSoldier), &target = Enlist("ZuzuzoRoz/Heavy", {0.13f, 0, 10});
    // Enough health to outlast all his rounds, so that the loss can be compared with their full
    // damage.
    const float health = target.HP = 1000;
    OrdersOf(soldier).fire = true;
    ASSERT_TRUE(RunUntil([&] { return soldier.usingWeapon->reloading; }));
    // The first reload still draws on spare rounds; the call for more is due only by the time they
    // are gone.
    EXPECT_FALSE(soldier.needHelp);
    Run(4);
    EXPECT_FALSE(soldier.usingWeapon->HasAnyAmmo());
    EXPECT_TRUE(soldier.needHelp);
    // Every round of clip and spare must have struck: the target may lose more than their plain
    // damage, but at most one point less.
    EXPECT_LE(target.HP, health - (kClip + kSpare) * kShotDamage + 1);
    EXPECT_EQ(soldier.HP, Unit::kFull);
}

TEST_F(SoldierTest, AWeaponPutAwayWithTheTriggerDownFiresAgain) {
    Unit& soldier = Enlist(kSoldier);
    Weapon& first = *soldier.usingWeapon;
    first.parameters.succession = false;
    Run(0.4f);
    OrdersOf(soldier).fire = true;
    Step(2);
    soldier.ChangeWeapon(1);
    // The trigger is released only while the first weapon is away. That weapon gets no release
    // while in hand, and must still be ready to fire when it is drawn again.
    OrdersOf(soldier).fire = false;
    Step(2);
    soldier.ChangeWeapon(0);
    Run(0.4f);
    EXPECT_TRUE(first.CanFire());
}

TEST_F(SoldierTest, TheMarksForNoAndEndlessSpareRoundsAreNeverCounted) {
    Unit& soldier = Enlist(kSoldier);
    for (const int mark : {Weapon::kNoSpare, Weapon::kEndlessSpare}) {
        soldier.spareAmmo[0] = soldier.usingWeapon->parameters.SpareMagazines = mark;
        // Taking three rounds must yield none. Plain arithmetic on a mark would turn it into
        // another number, which would then pass for a real count.
        EXPECT_EQ(soldier.ChangeSpareAmmo(3, 0), 0);
        soldier.AddAmmo();
        soldier.OnAmmoValueChanged();
        EXPECT_EQ(soldier.spareAmmo[0], mark);
        EXPECT_FALSE(soldier.needHelp);
    }
}

TEST_F(SoldierTest, FlinchesAtALightHitAndRecovers) {
    Unit& soldier = Enlist(kSoldier);
    Run(0.5f);
    const Object& head = *soldier.CopiesForRagdoll->BoneTransformAnimated(HumanBone::Head);
    // A copy of the place, since the head itself moves on with the animation.
    const Vec3 steady = head.Position();
    // A third argument of 10 leaves him on his feet, while the 150 of the next test throws him
    // down.
    EXPECT_TRUE(Hit(soldier, 10, 10).taken);
    Run(0.12f);
    EXPECT_GT(Distance(head.Position(), steady), 0.08f);
    Run(0.7f);
    EXPECT_THAT(head.Position(), IsNear(steady, 0.04f));
    EXPECT_FALSE(soldier.stumble);
}

TEST_F(SoldierTest, KnockedDownFromAnySideHeLiesStillAndGetsUpWhereHeFell) {
    // Pushes from both ends and from one side; the empty force at the end lets him drop without
    // any push.
    for (const Vec3 force : {Vec3{0, 0, 200}, {0, 0, -200}, {150, 0, 0}, {}}) {
        Unit& soldier = Enlist(kSoldier);
        Run(0.5f);
        Hit(soldier, 10, 150, force);
        // Late enough for the fall to be over and too early for him to have got up, which may take
        // up to 3.5 s more.
        Run(2.8f);
        EXPECT_LT(HeadHeight(soldier), 0.5f) << force.x << ' ' << force.z;
        EXPECT_FALSE(soldier.usingWeapon->IsRunning());
        const Vec3 lay = Flat(soldier.GetPosition());
        ASSERT_TRUE(RunUntil([&] { return !soldier.stumble; }, 3.5f)) << force.x << ' ' << force.z;
        EXPECT_THAT(soldier.Position(), IsNear(lay, 0.3f));
        EXPECT_TRUE(soldier.usingWeapon->IsRunning() && soldier.mainRenderer->IsRunning());
        EXPECT_GT(soldier.GetCenterPosition().y, 0.9f);
        // Kills him before the next round enlists another soldier at the same spot.
        Hit(soldier, 100, 0);
    }
}

TEST_F(SoldierTest, HisCorpseComesToRestFlatAndHeRespawnsWholeWithALaterWave) {
    Unit& soldier = Enlist(kSoldier);
    OrdersOf(soldier) = {.velocity = {0, 0, 3.2f}, .respawnAt = base};
    Run(0.5f);
    // He dies burning, so the health check after his respawn also shows that the fire did not
    // follow him into the new life.
    Ignite(soldier);
    EXPECT_TRUE(Hit(soldier, 100, 0, {0, 0, -100}).killed);
    // A corpse takes no further hits, and so the kill below is counted once.
    EXPECT_FALSE(Hit(soldier, 100, 0).taken);
    EXPECT_EQ(SettlementInterface::instance->RedKillCount, 1);
    Run(4);
    for (const RigidBody* part : soldier.CopiesForRagdoll->AllRigidbodie) {
        EXPECT_LT(Length(part->Velocity()), 0.05f) << part->Self().name;
        // This allows heights from 0 to 0.5 m: no part may stick up or sink into the ground.
        EXPECT_NEAR(part->Position().y, 0.25f, 0.25f) << part->Self().name;
    }

    ASSERT_TRUE(RunUntil([&] { return !soldier.WhetherDead; }, 3));
    // His orders outlive him. Left alone, the old velocity would march him away from the base
    // before his place is checked.
    OrdersOf(soldier).velocity = {};
    Run(1);
    EXPECT_THAT(soldier.GetCenterPosition(), IsNear(base->Position() + kUp, 6.0f));
    EXPECT_EQ(soldier.HP, Unit::kFull) << "the fire went on";
    EXPECT_LT(Angle(soldier.usingWeapon->Forward(), kForward), 2);
    // He came back as the same unit, not as a second one beside a corpse.
    EXPECT_EQ(UnitManager::AliveUnitsOnTeam(0).size(), 1u);
}

TEST_F(SoldierTest, BurnsForFiveSecondsAndFiveHealth) {
    Unit& soldier = Enlist(kSoldier);
    Ignite(soldier);
    Run(4.8f);
    EXPECT_TRUE(soldier.burn->IsActive());
    Run(1);
    EXPECT_FALSE(soldier.burn->IsActive());
    // Five seconds of fire cost five points, one for each second; the wait of 5.8 s in all must
    // not cost a sixth.
    EXPECT_NEAR(soldier.HP, 95, 0.1f);
}

TEST_F(SoldierTest, WadesThroughShallowsButDrownsInDeepWaterAndFloats) {
    Unit& soldier = Enlist(kSoldier);
    SeaLevel::height = 0.8f;
    Run(1);
    EXPECT_FALSE(soldier.stumble);
    SeaLevel::height = 3;
    Run(5);
    EXPECT_TRUE(soldier.WhetherDead);
    // The ground is at 0 and the surface at 3 m, so a centre between 2 and 3.2 m means that he
    // floats.
    EXPECT_NEAR(soldier.GetCenterPosition().y, 2.6f, 0.6f);
}

// A boat lying off the shore: he climbs out of his seat, 2 m above the sea floor, into chest-deep water.
TEST_F(SoldierTest, SteppingOutOfASeatIntoTheShallowsHeWadesOn) {
    Object& hull = Object::Create("Boat");
    hull.SetPosition({0, 1.1f, 0});
    // Kinematic, so that the hull keeps its height instead of falling to the sea floor.
    hull.Add<RigidBody>().SetKinematic(true);
    hull.Add<AudioSource>();
    Vehicle& boat = hull.Add<Vehicle>();
    Chair& seat = hull.AddChild("Seat", {0, 1, 0}).Add<Chair>();
    seat.vehicle = boat;
    seat.GetOffPos = {-2, 0, 0};
    boat.seats.push_back(seat);
    SeaLevel::height = 1.2f;

    Unit& soldier = Enlist(kSoldier, {4, 0, 0});
    ASSERT_TRUE(soldier.GetOn(&seat));
    Run(1);
    OrdersOf(soldier).velocity = {0, 0, 3.2f};
    soldier.GetOff();
    Run(2);
    EXPECT_FALSE(soldier.stumble || soldier.WhetherDead);
    // Two seconds at 3.2 m/s make 6.4 m, counted from the exit at x = -2. A height near 0 means
    // that he walks on the sea floor.
    EXPECT_THAT(soldier.Position(), IsNear(Vec3{-2, 0, 6.4f}, 0.5f));
}

TEST_F(SoldierTest, FallsOffALedgeAndIsHurtOnlyByAHighOne) {
    // The height serves as x too, which keeps the two landing places apart.
    for (const auto& [height, hurt] : {std::pair{4.0f, false}, {12.0f, true}}) {
        Unit& soldier = Enlist(kSoldier, {height, height, 0});
        // A free fall of 12 m takes about 1.6 s, so both have landed by now and are still lying.
        Run(3);
        EXPECT_TRUE(soldier.stumble);
        EXPECT_EQ(soldier.HP < Unit::kFull, hurt) << height;
    }
}

// Beyond 150 m of the player no ragdoll is simulated, and yet a fall ends: on the ground below, hurt by the height, or
// in the water, where he drowns.
TEST_F(SoldierTest, FarFromThePlayerAFallEndsOnTheGroundOrInTheWaterAsInSight) {
    constexpr float kFar = 200;
    struct Case {
        const char* what;
        Vec3 at;
        float sea;
        bool drowned;
    };
    for (const Case& fall :
         {Case{"off a high ledge", {kFar, 30, 0}, -50, false}, Case{"into deep water", {kFar, 0, 40}, 3, true}}) {
        SeaLevel::height = fall.sea;
        Unit& soldier = Enlist(kSoldier, fall.at);
        Run(0.5f);
        ASSERT_TRUE(soldier.stumble || soldier.WhetherDead) << fall.what;
        // An inactive ragdoll proves that the fall is being handled without physics.
        EXPECT_FALSE(soldier.CopiesForRagdoll->GameObjectOfRagdoll->IsActive()) << fall.what;
        // The wait ends when he gets up or dies; the checks below tell which of the two it was.
        RunUntil([&] { return !soldier.stumble || soldier.WhetherDead; }, 8);
        EXPECT_EQ(soldier.WhetherDead, fall.drowned) << fall.what;
        if (fall.drowned)
            continue;
        EXPECT_FALSE(soldier.stumble) << fall.what;
        EXPECT_NEAR(soldier.Position().y, 0, 0.1f) << fall.what;
        EXPECT_LT(soldier.HP, Unit::kFull - 30) << "a fall of 30 m is felt";
        Hit(soldier, 100, 0);
    }
}

// Beyond 150 m of the player a bot is moved five times a second, in long strides. One up a steep bank ends inside it,
// where the ground below is not found: he must be set on the bank, not fall into it. The bank stands on nothing, as
// the ground of a map is a surface with nothing below it.
TEST_F(SoldierTest, FarFromThePlayerHeStridesUpASteepBankAndStaysOnIt) {
    constexpr float kFar = 200, kHeight = 50, kSlope = 60, kFoot = 3, kLength = 30, kThickness = 4; // m, degrees
    Object& landing = Object::Create("Landing");
    landing.SetPosition({kFar, kHeight - 0.5f, 0});
    landing.Add<BoxCollider>(Vec3{20, 1, 2 * kFoot});
    const Quat tilt = FromEuler(-kSlope, 0, 0);
    Object& bank = Object::Create("Bank");
    // From the far edge of the landing, half a length up the slope and half a thickness into the
    // bank, so that its upper face starts level with the landing.
    bank.SetPosition(Vec3{kFar, kHeight, kFoot} + tilt * (kForward * (kLength / 2) - kUp * (kThickness / 2)));
    bank.SetRotation(tilt);
    bank.Add<BoxCollider>(Vec3{20, kThickness, kLength});
    // The height of the upper face above a given z: at z = 9 it is 50 + 6 * tan 60, about 60.4 m.
    const auto surface = [&](Vec3 at) { return kHeight + (at.z - kFoot) * std::tan(kSlope / kRadToDeg); };

    Unit& soldier = Enlist(kSoldier, {kFar, kHeight, 0});
    Run(0.5f);
    ASSERT_FALSE(soldier.stumble);
    // At five moves a second this makes strides of 1.08 m, in which the bank rises by 1.87 m.
    OrdersOf(soldier).velocity = {0, 0, 5.4f};
    RunUntil([&] { return soldier.stumble || soldier.Position().z > kFoot + 6; }, 5);
    EXPECT_FALSE(soldier.stumble);
    EXPECT_GT(soldier.Position().z, kFoot + 6);
    EXPECT_NEAR(soldier.Position().y, surface(soldier.Position()), 0.3f) << soldier.Position().z;
}

TEST_F(SoldierTest, ThePlayerWearsHisChosenSkinStandingAndFallen) {
    // Chosen before the rig is created, so that the body finds the choice when it starts.
    Preferences::SetInt(Progress::SkinKey(0), 18);
    Object& rig = Template("Rig", [](Object& root) {
                      Unit& body = AddPlayerBody(root, {}, 0);
                      body.brains = PlayerInput::instance;
                  }).Instantiate();
    Step();
    const Unit& body = *rig.GetInTree<Unit>();
    EXPECT_EQ(body.mainRenderer->Self().name, "Knight");
    EXPECT_EQ(body.ragdollRenderer->Self().name, "Knight");
    // One renderer for the standing body and one for the fallen; any other would be a skin left
    // over.
    EXPECT_EQ(rig.AllInTree<Renderer>().size(), 2u);
}

} // namespace
} // namespace Drevolt
