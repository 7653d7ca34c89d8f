/*
 * Plays matches through the real game rules and checks how they are won, scored, paid and shown. A
 * test usually sets options on Core() or Registry() first, then starts a battle or a stand on the
 * range, and lets time run until the board or the registry reaches the expected state. Rewards are
 * read back from Preferences, where the end of a match stores them. The last test needs no battle
 * and checks how the device decides the graphics quality.
 */
#include "core/flow/quality.h"
#include "core/world/day_night.h"
#include "core/world/pool_manager.h"
#include "core/world/props.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/graphics.h"
#include "support/player_test.h"

namespace Drevolt {
namespace {

// Goes through the ordinary Damage call, so the death is scored like any other, but it does not
// add to the player's own killCount.
void Kill(Unit& unit) { unit.Damage(1000, 0, true, {}, kForward, {}, false); }

class MatchTest : public PlayerTest {
protected:
    /// Two kills of the player's own, without scoring for his team.
    void StartWithTwoKills() {
        StartOnRange();
        Player().killCount = 2;
        Player().DeathCount = 4;
    }
    // Waits for the match to end by itself, then checks the banner, the stored reward and the
    // statistics of the mode. It relies on the 2 kills and 4 deaths set by StartWithTwoKills. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void ExpectPaidOnce(const std::string& mode, bool won, int experience, int coins) {
        ASSERT_TRUE(RunUntil([] { return Board().isGameOver; }));
        // Reports the opposite result after the match is over. The second call must change neither
        // the banner nor the reward, which is why the sums below are exact.
        SettlementInterface::GameOver(!won);
        Run(3);
        // No experience stands for a match that does not count. As a factor the flag is 0 or 1, so
        // all four statistics are then expected to be 0.
        const bool counted = experience > 0;
        EXPECT_EQ(Time::Scale(), 0);
        EXPECT_TRUE(Shows(won ? "Victory" : "Defeat"));
        EXPECT_FALSE(Shows(won ? "Defeat" : "Victory"));
        const Object& banner = *FindVisible(won ? "Victory" : "Defeat").front();
        EXPECT_EQ(banner.Get<AudioSource>()->clip, Sounds::Get(won ? "win" : "lose")) << "it came with the banner";
        EXPECT_THAT(banner.LocalScale(), IsNear(Vec3(1), 1e-3f)) << "it has settled, though the battle stands still";
        EXPECT_EQ(Preferences::GetInt("TotalExp"), experience);
        EXPECT_EQ(Preferences::GetInt("Coin"), coins);
        // The level-up notice is expected from 600 experience on: 600 and 1100 set it, 120 does
        // not.
        EXPECT_EQ(Preferences::GetInt("ShowLevelUp"), experience >= 600);
        EXPECT_EQ(Preferences::GetInt(mode + "Times"), counted);
        EXPECT_EQ(Preferences::GetInt(mode + "VictoryTimes"), counted && won);
        EXPECT_EQ(Preferences::GetInt(mode + "Kills"), 2 * counted);
        EXPECT_EQ(Preferences::GetInt(mode + "Deaths"), 4 * counted);
    }
    void AwaitBots(int team, std::size_t count) {
        ASSERT_TRUE(RunUntil([&] { return Registry().aliveUnits[team].size() >= count; }));
    }
};

TEST_F(MatchTest, ALeadWinsCaptureFlagAndEndsASkinTrial) {
    Core().ClosingScore = 2;
    Preferences::SetInt("Team0Skin", 7);
    StartWithTwoKills();
    // One kill leaves the lead short of the closing score of 2, and the second reaches it.
    Kill(PlaceTarget({60, 0, 0}));
    EXPECT_FALSE(Board().isGameOver);
    Kill(PlaceTarget({60, 0, 5}));
    ExpectPaidOnce("CaptureFlag", true, 1100, 120);
    // 2 kills over 4 deaths. The two targets above were not counted as the player's, or the ratio
    // would be 1.0.
    EXPECT_EQ(Board().PlayerKD2->Text(), "0.5\nK/D");
    EXPECT_EQ(Preferences::GetInt("Team0Skin"), 0);
}

TEST_F(MatchTest, ABillboardTurnsItsMirroredFaceToTheCamera) {
    StartOnRange();
    Object& board = Object::Create("Board");
    board.SetPosition(kRange + Vec3{3, 4, 12});
    board.Add<LookAtCamera>();
    Step(2);
    // Mirroring and turning are checked apart: the scale flips x, and the forward axis points from
    // the board to the camera.
    EXPECT_THAT(board.LocalScale(), IsNear(Vec3(-1, 1, 1), 1e-5f));
    EXPECT_THAT(board.Forward(), IsNear(Normalized(Camera::Main()->Position() - board.Position()), 1e-3f));
}

TEST_F(MatchTest, LosingTheLastPointLosesTheMatch) {
    StartWithTwoKills();
    SpawnBot("ZuzuzoRoz/Light", Point(0).Position());
    Run(17);
    // After 17 seconds the point is contested but still held, so the match must not have been lost
    // yet.
    EXPECT_EQ(Point(0).Team, 0);
    EXPECT_FALSE(Point(0).IsSafe());
    ExpectPaidOnce("CaptureFlag", false, 120, 20);
}

TEST_F(MatchTest, ACustomBattlePaysNothing) {
    Core().CustomBattles = true;
    Core().ClosingScore = 1;
    StartWithTwoKills();
    Kill(PlaceTarget({60, 0, 0}));
    // The victory is still announced, but with no experience expected the helper also demands that
    // no match, win, kill or death was recorded.
    ExpectPaidOnce("CaptureFlag", true, 0, 0);
}

TEST_F(MatchTest, ADeathRaceThatIsTiedOnTimeEndsWithTheNextKill) {
    Core().DeathRaceMode = true;
    Core().DeathRaceTimeLimit = 5;
    StartWithTwoKills();
    AwaitBots(1, 5);
    // Waiting for the bots has used up the limit of 5 seconds. With the scores level the race must
    // still be open, and the next kill decides it.
    EXPECT_GT(Core().lapse(), 5);
    EXPECT_FALSE(Board().isGameOver);
    Kill(*Registry().aliveUnits[1].front());
    ExpectPaidOnce("DeathRaceMode", true, 600, 100);

    // A second battle in the same world shows that the shorter wait between waves was not left
    // behind by the race.
    Core().DeathRaceMode = false;
    StartBattle();
    EXPECT_EQ(Registry().Waiting2CreateTime, 1) << "the race's quick waves end with it";
}

TEST_F(MatchTest, ALoneWolfWinsByShootingAllNine) {
    Core().LoneWolfMode = true;
    StartOnRange();
    Player().vip = true;
    AwaitBots(1, 9);
    Play("keydown MouseRight; keyup MouseRight");
    // He holds the trigger and circles each in turn, since the dead give cover.
    for (int frame = 0; frame < 60 * 180 && !Registry().aliveUnits[1].empty(); ++frame) {
        // Read anew each frame, because the front of the list changes as soon as that enemy dies.
        const Vec3 target = Registry().aliveUnits[1].front()->GetCenterPosition();
        if (frame % 60 == 0) {
            // Once every 60 frames he is put 6 units from the target, at an angle of as many
            // degrees as the frame number: 60, 120, 180 and so on, so six moves make a full
            // circle. The clamp keeps the spot within 95 units of the centre on either axis.
            const Vec3 spot = glm::clamp(target + FromEuler(0, float(frame), 0) * kRight * 6.0f, -95.0f, 95.0f);
            Play(fmt::format("place {} 0 {} 0 0; keydown MouseLeft", spot.x, spot.z));
        }
        LookAt(target);
        // About one frame at 60 per second, which caps the loop at some three minutes.
        Play("wait 0.017");
    }
    EXPECT_EQ(Board().LoneWolfAliveCount->Text(), "1/10");
    ASSERT_TRUE(RunUntil([] { return Board().isGameOver; }));
    EXPECT_TRUE(Shows("Victory"));
    EXPECT_GE(Player().killCount, 7); // they also hit one another
    // 500 for the victory and 10 for each kill of his own: 7 kills give 570.
    EXPECT_EQ(Preferences::GetInt("Coin"), 500 + 10 * Player().killCount);
    EXPECT_EQ(Preferences::GetInt("LoneWolfModeVictoryTimes"), 1);
}

TEST_F(MatchTest, ALoneWolfLosesByDying) {
    Core().LoneWolfMode = true;
    StartWithTwoKills();
    Play("key K");
    // The 20 coins match 10 for each of the two kills, with nothing added for the defeat.
    ExpectPaidOnce("LoneWolfMode", false, 100, 20);
}

TEST_F(MatchTest, APointGoesToTheTeamWithMoreSoldiersInItAndRaisesTheWorthOfAKill) {
    StartOnRange();
    Play("place 0 0 -3 0 0; wait 1.1");
    EXPECT_EQ(Point(1).Team, 0);
    EXPECT_TRUE(Hud().ProcessImg->IsRunning());
    Kill(PlaceTarget({60, 0, 0}));
    // Team 0 now holds points 0 and 1, so a single kill brings 2.
    EXPECT_EQ(Board().Team0Point, 2);

    // One against one: control must stand exactly still. The second bot below makes it two to one,
    // and the point changes hands.
    SpawnBot("ZuzuzoRoz/Light", {3, 0, 0});
    const float held = Point(1).control;
    Run(3);
    EXPECT_EQ(Point(1).control, held);
    SpawnBot("ZuzuzoRoz/Light", {-3, 0, 0});
    EXPECT_TRUE(RunUntil([] { return Point(1).Team == 1; }, 5));
    EXPECT_EQ(Board().Team0CubeCount, 1);
    EXPECT_EQ(Board().Team1CubeCount, 2);
}

TEST_F(MatchTest, EveryIconOfAPointIsShownAndTheLastTakesItsColour) {
    StartBattle();
    Image& first = *Board().FlagPoint[0];
    ASSERT_EQ(first.Self().name, "PointA");
    // A second icon for the same point, appended after the first. Both start hidden and white, so
    // that any change to them comes from the calls below.
    Image& second = first.Self().Parent()->AddChild("PointA, again").Add<Image>();
    Board().FlagPoint.push_back(second);
    first.Self().SetActive(false);
    second.Self().SetActive(false);
    first.color = second.color = kWhite;
    Board().UpdatePointCube(Battalion::PointKey::A);
    EXPECT_TRUE(first.Self().IsActiveSelf() && second.Self().IsActiveSelf());
    // Being shown and being coloured differ: both icons were switched on, but only the one that
    // comes last in the list takes the colour.
    Board().GetBoost(0, 0);
    Run(1.1f);
    EXPECT_EQ(first.color, kWhite);
    EXPECT_EQ(second.color, (Color{0.2f, 0.392157f, 0.839216f, 1})) << "team 0's";
}

TEST_F(MatchTest, OptionsSwapThePointsOrHandTheNeutralOnesToTheEnemy) {
    // The points start as team 0, neutral, team 1. Swapping gives 1, neutral, 0, and handing over
    // the neutral one gives 1, 1, 0.
    Core().transpositionMode = Core().overturnMode = true;
    StartBattle();
    EXPECT_THAT((std::array{Point(0).Team, Point(1).Team, Point(2).Team}), testing::ElementsAre(1, 1, 0));
    EXPECT_EQ(Board().Team1CubeCount, 2);
}

TEST_F(MatchTest, WavesBringEveryBotInOnceHoweverFewSlotsTheRankingHas) {
    Registry().QuorumA = 5;
    Registry().QuorumB = 3;
    // Two ranking slots for eight bots. Running out of slots must neither keep a bot out nor make
    // the list grow.
    Registry().AllUnitForRank.resize(2);
    StartBattle();
    Run(6.9f);
    EXPECT_THAT(Registry().aliveUnits, testing::Each(testing::IsEmpty()));
    // The first shots may come within a second of the wave.
    EXPECT_TRUE(RunUntil([] { return Registry().aliveUnits[0].size() == 5 && Registry().aliveUnits[1].size() == 3; }, 1.5f));
    EXPECT_THAT(Registry().AllUnitForRank, testing::SizeIs(2));
}

TEST_F(MatchTest, SoldiersOfAWaveAppearOnSpotsOfTheirOwn) {
    Registry().QuorumA = 8;
    StartBattle([] {
        // Twelve spots on a circle of radius 4 lie 30 degrees apart, so neighbours are about 2.07
        // units from each other. Two soldiers closer than 1 must therefore share a spot.
        for (Battalion* point : FindAll<Battalion>())
            if (point->Team == 0)
                for (int spot = 0; spot < 12; ++spot)
                    point->GeneratePointParent->AddChild("Spot").SetPosition(
                        point->Position() + FromEuler(0, 30.0f * float(spot), 0) * kForward * 4.0f);
    });
    ASSERT_TRUE(RunUntil([] { return Registry().aliveUnits[0].size() == 8; }, 10));
    const Refs<Unit>& soldiers = Registry().aliveUnits[0];
    // Starts j after i, so each pair is compared once: 28 pairs for 8 soldiers.
    for (std::size_t i = 0; i < soldiers.size(); ++i)
        for (std::size_t j = i + 1; j < soldiers.size(); ++j)
            EXPECT_GT(Distance(soldiers[i]->Position(), soldiers[j]->Position()), 1) << i << " and " << j;
}

TEST_F(MatchTest, ATypedNameIsShownAsItWasTyped) {
    // The name looks like a markup tag. Were it read as one, it would be missing from the plain
    // text of the report.
    Preferences::SetString("PlayerName", "<size=400>x");
    Core().ClosingScore = 1;
    StartOnRange();
    const Unit& enemy = PlaceTarget({50, 0, 10});
    LookAt(enemy.GetCenterPosition());
    Play("keydown MouseLeft; until settled");
    EXPECT_THAT(Hud().KillReport->PlainText(), testing::StartsWith("<size=400>x(You) Kill "));
    EXPECT_EQ(Preferences::GetInt("CaptureFlagKills"), 1) << "the winning kill counts";
}

TEST_F(MatchTest, MarksNeedASurfaceAndTheNewestReplacesTheOldest) {
    Step();
    Graphics::SetQuality(0);
    StartBattle();
    const Mesh& marks = *PoolManager::instance->poolMeshData[0].data;
    const auto mark = [](Vec3 at) { PoolManager::AddObj2Pool(at, kUp, 0.2f, PoolManager::objType::Impact); };
    // Fills the pool to its limit of 200 marks, at four vertices each. The mark at height 5 has no
    // surface under it and is dropped, so the one at x = 40 is the 201st and takes the place of
    // the first. Had the floating one been kept, positions[0] would lie near x = 30 and
    // positions[4] near x = 40.
    for (int i = 0; i < 200; ++i)
        mark({20, 0, 0});
    mark({30, 5, 0});
    mark({40, 0, 0});
    Step(5);
    ASSERT_THAT(marks.positions, testing::SizeIs(800));
    EXPECT_THAT(marks.positions[0], IsNear(Vec3(40, 0, 0), 0.2f));
    EXPECT_THAT(marks.positions[4], IsNear(Vec3(20, 0, 0), 0.2f));
}

TEST_F(MatchTest, AWoundedSoldierBleedsOntoTheGroundInHisTeamsColour) {
    StartOnRange();
    Unit& enemy = PlaceTarget({50, 0, 10});
    // Enough health to survive a second of fire, since the test is about a wounded man.
    enemy.HP = 1000;
    LookAt(enemy.GetCenterPosition());
    Play("keydown MouseLeft; wait 1; keyup MouseLeft; wait 3");
    const auto& pools = PoolManager::instance->poolMeshData;
    const PoolManager::PoolData& red = pools[int(PoolManager::objType::BloodRed)];
    EXPECT_LT(enemy.HP, 1000);
    // Has to stop the test on failure, because the first vertex is read below.
    ASSERT_GT(red.vertsUsed, 0);
    EXPECT_EQ(pools[int(PoolManager::objType::BloodBlue)].vertsUsed, 0);
    EXPECT_NEAR(red.vertsArry[0].y, 0.03f, 0.05f) << "on the ground, not on him";
    EXPECT_LT(Distance(Flat(red.vertsArry[0]), Flat(enemy.Position())), 6);
}

TEST_F(MatchTest, NightVisionDoesNotCompoundAndLeavesTheNightAsItWas) {
    Core().darkMode = true;
    Ref<Light> lamp;
    StartBattle([&] {
        lamp = Object::Create("Lamp").Add<Light>();
        lamp->color = {1, 0.84f, 0.6f, 1};
        lamp->intensity = 1.5f;
    });
    // Copies taken before the goggles go on, to compare with after the reset.
    const Color night = SceneAtmosphere().ambientSky, lamplight = lamp->color;
    DayNightManager::instance->ApplyNightvision();
    const Color green = SceneAtmosphere().ambientSky;
    DayNightManager::instance->ApplyNightvision();
    EXPECT_EQ(SceneAtmosphere().ambientSky, green);
    EXPECT_GT(green.g, night.g);
    // 1.5 * 4 + 0.4 = 6.4. Had the second call started from the brightened lamp, it would be 6.4 *
    // 4 + 0.4 = 26.
    EXPECT_FLOAT_EQ(lamp->intensity, 1.5f * 4 + 0.4f);
    EXPECT_EQ(lamp->color, lamplight) << "the goggles brighten a lamp, and leave its colour";
    DayNightManager::instance->ResetAtmosphere();
    EXPECT_EQ(SceneAtmosphere().ambientSky, night);
    EXPECT_FLOAT_EQ(lamp->intensity, 1.5f);
    EXPECT_EQ(lamp->color, lamplight);
    EXPECT_TRUE(SceneAtmosphere().fog);
}

TEST_F(WorldTest, TheDeviceChoosesTheQualityUnlessASoundOneIsStored) {
    struct Case {
        const char* gpu;
        bool instancing;
        int stored, level;
        Int2 size;
    };
    // The stored levels -1 and 9 are out of range, so the device decides. The last two cases share
    // a GPU: without a usable level it gets 0, but a stored 2 is kept.
    for (const Case& phone : {Case{"Adreno 640", false, -1, 3, {2400, 1080}},
                              {"Mali-G72", true, 9, 2, {1601, 720}},
                              {"Mali-T880", false, -1, 0, {1601, 720}},
                              {"Mali-T880", true, 2, 2, {1601, 720}}}) {
        config.screenPixels = {2400, 1080};
        // Each phone gets a fresh world. The device and the stored level must be in place before
        // the managers are spawned, as these read them when they start.
        Restart();
        Device::Current().graphicsName = phone.gpu;
        Device::Current().supportsInstancing = phone.instancing;
        Preferences::SetInt("QualityLevel", phone.stored);
        Spawn<DeviceManager>().Self().Add<AutoQualitySettingsManager>();
        Step();
        EXPECT_EQ(Graphics::Quality(), phone.level) << phone.gpu;
        // The level in use is also written back, replacing an unusable one.
        EXPECT_EQ(Preferences::GetInt("QualityLevel"), phone.level);
        EXPECT_EQ(Graphics::RenderSize(), phone.size) << phone.gpu;
    }
}

} // namespace
} // namespace Drevolt
