/*
 * Sets bots down in a battle or on the range, gives them orders or a threat, lets simulated time
 * run and checks where they went and what state their brains are in. Waiting is done with
 * RunUntil, whose time limit turns a bot that gets stuck into a failed check. SpawnSquad yields
 * three soldiers joined into one squad, while Mind reaches the AIBrains behind a unit. The last
 * test boots whole worlds of its own and compares hashes of the state they end in.
 */
#include "ai/ai_brains.h"
#include "ai/astar_path_manager.h"
#include "ai/tactical_points.h"
#include "combat/projectiles/bullet.h"
#include "combat/vehicles/vehicle.h"
#include "content/vehicles/vehicles.h"
#include "player/global_settings_manager.h"
#include "support/player_test.h"

namespace Drevolt {
namespace {

// The cast is not checked, so the unit must be run by AIBrains; the range's targets are read as
// BotBrains instead.
AIBrains& Mind(const Unit& unit) { return *unit.brains.As<AIBrains>(); }

class BotTest : public PlayerTest {
protected:
    Refs<Unit> SpawnSquad(Vec3 position) {
        Refs<Unit> squad;
        Refs<BotBrains> members;
        for (const float x : {-2, 0, 2}) {
            squad.push_back(SpawnBot("Soldier/0", position + kRight * x, true));
            members.push_back(Mind(*squad.back()));
        }
        Assort::Form(members, 0);
        return squad;
    }
};

TEST_F(BotTest, ASquadAdvancesTogetherAndTakesTheNextPoint) {
    StartBattle({}, true);
    const Refs<Unit> squad = SpawnSquad(Point(0).Position());
    ASSERT_TRUE(RunUntil([&] { return squad[0]->Position().z > -20; }, 15));
    for (const Unit* member : squad) {
        EXPECT_TRUE(member->brains->IsTeamAction());
        EXPECT_LT(Distance(member->Position(), squad[0]->Position()), 10);
    }
    EXPECT_TRUE(RunUntil([] { return Point(1).Team == 0; }));
}

TEST_F(BotTest, ASquadUnderFireGetsBehindAWallThatFacesTheShooter) {
    // The wall is 1.1 m high and its back is at z -30.5. Fire comes from kForward, so cover lies
    // on the side of lower z, and the bot must end within 1 m of -31.
    StartBattle([] { AddBlock({0, 0.55f, -30}, {12, 1.1f, 1}); }, true);
    const Refs<Unit> squad = SpawnSquad({50, 0, -38});
    const auto underFire = [&] {
        Mind(*squad[0]).ShootingComeFrom(kForward);
        return Mind(*squad[0]).withTactical();
    };
    ASSERT_TRUE(RunUntil(underFire));
    EXPECT_EQ(Mind(*squad[0]).brigade->mode, Squad::Mode::DigIn);
    EXPECT_NEAR(squad[0]->Position().z, -31, 1);
    const Ref<TacticalPoint> cover = Mind(*squad[0]).tactical;
    EXPECT_EQ(cover->pose, TacticalPoint::TacticalPose::Crouch);

    // When the bot in cover falls, his place must be free for others and the lead must pass to the
    // next member.
    squad[0]->Damage(1000, 0, true, {}, kForward, {}, false);
    EXPECT_FALSE(cover->underUse);
    EXPECT_TRUE(Mind(*squad[1]).IsTeamFirst());
}

TEST_F(BotTest, AShotThatPassesCloseWarnsOnlyItsTargetsSide) {
    StartOnRange();
    const Unit &near = PlaceTarget({53, 0, 40}), &far = PlaceTarget({58, 0, 40});
    const Unit& ally = SpawnBot("Soldier/0", {48, 0, 40});
    Play("key MouseLeft; wait 0.6");
    EXPECT_TRUE(near.brains.As<BotBrains>()->Shooting());
    EXPECT_FALSE(far.brains.As<BotBrains>()->Shooting());
    EXPECT_FALSE(Mind(ally).Shooting());
}

TEST_F(BotTest, AShotWithNothingInItsWayWarnsBotsUpToTenThousandAndFourMetres) {
    StartOnRange();
    constexpr float kAlmostInstant = 1e6f; // m/s, so that it does not drop on its way
    const Vec3 muzzle = Eye();
    // Gives the distant targets ground to stand on: its top is at y 0 and it spans z 9994 to
    // 10014, enough while the muzzle is within 9.5 m of z 0.
    Object& floor = Object::Create("FarFloor");
    floor.SetPosition({muzzle.x, -0.5f, 10004});
    floor.Add<BoxCollider>(Vec3{20, 1, 20});
    const Unit &within = PlaceTarget({muzzle.x, 0, muzzle.z + 10003.5f}),
               &beyond = PlaceTarget({muzzle.x + 1, 0, muzzle.z + 10004.5f});
    bullet& shot = *Gun().parameters.bulletAsset.Instantiate(muzzle, LookRotation(kForward)).Get<bullet>();
    shot.owner = Player();
    shot.parameter.velocity = kAlmostInstant;
    Run(3);
    EXPECT_TRUE(within.brains.As<BotBrains>()->Shooting());
    EXPECT_FALSE(beyond.brains.As<BotBrains>()->Shooting());
}

TEST_F(BotTest, TheEasierLevelHitsLessOften) {
    const auto hitShare = [&](int level) {
        StartBattle();
        GlobalSettingsManager::GetSetting().AILevel = level;
        Unit& target = SpawnBot("ZuzuzoRoz/Light", {50, 0, 45});
        target.HP = 1e6f;
        const Refs<Unit> squad = SpawnSquad({50, 0, 0});
        for (Unit* member : squad)
            member->HP = 1e6f; // a comrade's stray shot must not end the count
        int shots = 0;
        RunUntil(
            [&] {
                target.pacify = Unit::kFull;
                // lastFired equals the present time just in the step of the shot, so a shot counts
                // once as long as RunUntil asks after each step. The answer is false so that the
                // full 40 s are used.
                for (const Unit* member : squad)
                    shots += member->usingWeapon->lastFired == Time::Now();
                return false;
            },
            40);
        return (squad[0]->Score + squad[1]->Score + squad[2]->Score) / float(shots); // a hit scores 1 here
    };
    const float hard = hitShare(1), easy = hitShare(0);
    RecordProperty("hit shares", fmt::format("hard {:.2f}, easy {:.2f}", hard, easy));
    // A share is hits over shots. If nobody fired, 0 / 0 is NaN and the comparison fails, so an
    // idle squad cannot pass.
    EXPECT_LT(easy, 0.7f * hard);
}

TEST_F(BotTest, AFailedOrCancelledPathDoesNotBindABot) {
    StartBattle();
    AIBrains& bot = Mind(SpawnBot("Soldier/0", {50, 0, 0}));
    bot.Move({50, 0, 20}); // nothing is baked yet
    Step(2);
    EXPECT_FALSE(bot.ScanNav);

    PathFinder::Current()->Bake();
    bot.Move({50, 0, 20});
    // Drops the path before its result is in; a late result must not bind the bot again.
    bot.RemoveNav();
    Step(2);
    EXPECT_FALSE(bot.haveNav);
    bot.Move({50, 0, 20});
    EXPECT_TRUE(RunUntil([&] { return bot.Position().z > 18; }));
}

TEST_F(BotTest, ASquadOfOneCanSplitAndABotCanAimAtItsOwnPosition) {
    StartBattle();
    Unit& bot = SpawnBot("Soldier/0", {50, 0, 0}, true);
    // A weak_ptr, so that the test does not itself keep the old squad alive.
    const std::weak_ptr<Squad> old = Mind(bot).brigade;
    Mind(bot).brigade->hiveOff({Mind(bot)});
    EXPECT_TRUE(old.expired());
    // The direction to such a target has no length; a NaN from normalizing it would differ from
    // Vec3().
    Mind(bot).SetAimUnit(SpawnBot("ZuzuzoRoz/Light", bot.Position()));
    EXPECT_EQ(Mind(bot).LateralAction(), Vec3());
}

TEST_F(BotTest, ABotWalksRoundAParkedVehicle) {
    StartBattle({}, true);
    AddVehicleSpawner("Truck", {50, 0, 15}, 90);
    Run(2);
    Unit& bot = SpawnBot("Soldier/0", {50, 0, 0});
    Mind(bot).Move({50, 0, 30});
    EXPECT_TRUE(RunUntil(
        [&] {
            // Asked at each poll, so that walking through the truck fails too, and not just
            // failing to arrive.
            EXPECT_FALSE(Physics::AnyInSphere(bot.GetCenterPosition(), 0.1f, MaskOf(Layers::kVehicle)));
            return bot.Position().z > 28;
        },
        15));
}

TEST_F(BotTest, ABotStepsRoundThePlayerStandingInHisWay) {
    StartBattle({}, true);
    Play("until visible Deploy");
    Deploy();
    Play("place 50 0 15 180 0; wait 0.2");
    for (const float offset : {0.0f, 0.4f}) {
        const Vec3 start{50 + offset, 0, 0};
        Unit& bot = SpawnBot("Soldier/0", start);
        Mind(bot).Move(start + kForward * 30.0f);
        float nearest = 100;
        EXPECT_TRUE(RunUntil(
            [&] {
                nearest = std::min(nearest, Distance(Flat(bot.Position()), Flat(Player().Position())));
                return bot.Position().z > 28;
            },
            15))
            << offset << " m aside";
        EXPECT_GT(nearest, 0.7f) << offset << " m aside";
    }
}

TEST_F(BotTest, AMateAtHisElbowTurnsHimAsideLessInALargerSquad) {
    StartBattle({}, true);
    for (const auto [farMates, x] : {std::pair{0, 50.0f}, {3, 20.0f}}) {
        const Vec3 start{x, 0, 0};
        AIBrains& bot = Mind(SpawnBot("Soldier/0", start));
        Refs<BotBrains> squad{bot, Mind(SpawnBot("Soldier/0", start + kRight * 0.75f))};
        for (int i = 0; i < farMates; ++i)
            squad.push_back(Mind(SpawnBot("Soldier/0", start + Vec3{2.0f * i, 0, -20})));
        Assort::Form(squad, 0);
        bot.Move(start + kForward * 30.0f);
        ASSERT_TRUE(RunUntil([&] { return bot.haveNav; }, 2));
        bot.Speed(); // passes the way point that he stands on
        // Half his elbow room away the mate weighs 1; the squad's average, times 0.4, is added to the way ahead.
        const Vec3 pace = bot.Speed();
        // The mate stands on the right, so the push is to the left and x is negative; dividing by
        // z takes out the bot's speed. Far mates weigh nothing but count in the average: 0.4 / 1 =
        // 0.4 without them, 0.4 / 4 = 0.1 with three.
        EXPECT_NEAR(-pace.x / pace.z, 0.4f / float(1 + farMates), 0.03f) << farMates << " mates further off";
    }
}

TEST_F(BotTest, ADeathMakesItsGroundDearForAMinute) {
    StartBattle({}, true);
    NavGraph& graph = PathFinder::Current()->Graph(NavGraphs::kFoot);
    const NavNode& node = graph.Nodes()[graph.Nearest({50, 0, 0})->node];
    AstarPathManager::RegisterDeath({50, 0, 0});
    Run(30);
    AstarPathManager::RegisterDeath({50, 0, 0});
    // A death adds 200000 for 60 s. At 30 s both count, at 60.1 s the first has run out, and at
    // 90.2 s the second has too.
    for (const std::uint32_t penalty : {400000, 200000, 0}) {
        EXPECT_EQ(node.penalty, penalty);
        Run(30.1f);
    }
}

class SlowBattleTest : public PlayTest {};

TEST_F(SlowBattleTest, TheSameSeedGivesTheSameBattle) {
    const auto hashOf = [&](int seed) {
        // A fresh folder for each run keeps what one battle saved out of the next. It goes when
        // the lambda returns, after the world that used it has been reset.
        const TemporaryFolder newInstall;
        config.seed = seed;
        config.dataFolder = newInstall.Path();
        Boot();
        std::string hash = Play("battle city capture; idle; wait 120; state")["hash"].String();
        driver.reset();
        world.reset();
        return hash;
    };
    const std::string first = hashOf(1);
    EXPECT_EQ(hashOf(1), first);
    // Shows that the hash does depend on the battle; a constant one would pass the check before.
    EXPECT_NE(hashOf(2), first);
}

} // namespace
} // namespace Drevolt
