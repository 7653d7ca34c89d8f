/*
 * Checks the player on foot: stance, sprint, view, landings, aiming, firing and the helicopter
 * input schemes. Each test starts on the range, sends input through Play or Input, and reads the
 * rig, the gun and the HUD after the simulation has run. Blocks are placed relative to the range,
 * where the player stands.
 */
#include "combat/projectiles/bullet.h"
#include "engine/input/input.h"
#include "engine/ui/crosshair.h"
#include "player/global_settings_manager.h"
#include "player/rig/first_person_controller.h"
#include "support/player_test.h"

namespace Drevolt {
namespace {

class OnFootTest : public PlayerTest {
protected:
    OnFootTest() { StartOnRange(); }
};

TEST_F(OnFootTest, SprintWaitsForStandingAndHoldsTheTriggerBack) {
    // Shift is pressed while he crouches. The request is kept, and takes effect when he stands up.
    Play("key C; wait 0.1; key Shift; wait 0.3");
    EXPECT_FALSE(Rig().isRush());
    Play("key C; wait 0.5");
    EXPECT_TRUE(Rig().isRush()) << "without a new press";
    EXPECT_THAT(Gun().Self().LocalPosition(), IsNear(Gun().runposition, 1e-3f));

    // The trigger stays down from here on. Nothing is fired during the sprint or just after it,
    // and then the same press fires without a new one.
    Play("keydown MouseLeft; wait 0.3; key Shift; wait 0.1");
    EXPECT_TRUE(Gun().AmmoFull());
    Run(0.2f);
    EXPECT_FALSE(Gun().AmmoFull());
}

TEST_F(OnFootTest, ALowCeilingKeepsHimCrouchedWithHisFeetOnTheFloor) {
    Play("key C; wait 0.5");
    EXPECT_NEAR(Player().GetPosition().y, kRange.y, 0.05f);
    // Centred at 1.5 m and 0.2 m thick, so its underside is at 1.4 m, too low to stand under.
    Object& ceiling = AddBlock({0, 1.5f, 0}, {4, 0.2f, 4});
    Play("key C; wait 0.3");
    EXPECT_TRUE(Player().Crouched);
    ceiling.Destroy();
    // No key is pressed here: the earlier wish to stand is carried out once there is room.
    Run(0.1f);
    EXPECT_FALSE(Player().Crouched);
}

TEST_F(OnFootTest, LookStopsShortOfStraightUpAndDown) {
    // Looking up gives a negative pitch, and either way the view stops 3 degrees before the
    // vertical.
    for (const auto& [command, pitch] : {std::pair{"mouse 0 5000", -87}, {"mouse 0 -5000", 87}}) {
        Play(command);
        EXPECT_NEAR(DeltaAngle(0, Rig().fpsCamera->Self().Euler().x), pitch, 0.05f);
    }
}

TEST_F(OnFootTest, LeaningStopsAtAWall) {
    // One metre wide and centred 1 m to the right, so its face is 0.5 m from him. He leans the
    // full 0.4 m to the left, but only 0.2 m towards the wall.
    AddBlock({1, 1, 0}, {1, 4, 4});
    Play("keydown Z; wait 0.2");
    EXPECT_NEAR(Eye().x, kRange.x - 0.4f, 0.01f);
    Play("keyup Z; keydown X; wait 0.2");
    EXPECT_NEAR(Eye().x, kRange.x + 0.2f, 0.02f);
}

TEST_F(OnFootTest, EveryLandingDipsTheViewAndSoundsButWalkingOverStepsAndSeamsIsNone) {
    const FirstPersonController& legs = *Rig().Get<FirstPersonController>();
    /// Those in the next `seconds` after `moves`.
    const auto landings = [&](std::string_view moves, float seconds) {
        Play(moves);
        int count = 0;
        RunUntil(
            [&, dipping = false]() mutable {
                const bool sounds = std::ranges::count(legs.Get<AudioSource>()->Playing(), legs.m_LandSound) > 0;
                // Counts only the step at which a dip begins, and only if the landing sound plays
                // at that step. A dip that lasts several steps counts once, because dipping
                // remembers it between calls.
                count += legs.m_JumpBob.offset > 0 && !std::exchange(dipping, true) && sounds;
                dipping = legs.m_JumpBob.offset > 0;
                return false;
            },
            seconds);
        Play("release Joystick");
        return count;
    };
    // Up onto a crate: he comes down on it at well under 2.5 m/s.
    AddBlock({0, 0.45f, 3.5f}, {3, 0.9f, 6});
    EXPECT_EQ(landings("key Space; hold Joystick; drag Joystick 0 120", 1.2f), 1);
    EXPECT_NEAR(Player().GetPosition().y, kRange.y + 0.9f, 0.05f);

    Player().FallDown();
    Run(1);
    // Getting up puts him back on his feet, which must not count as a landing.
    Player().GetUpImmediately();
    EXPECT_EQ(landings("hold Joystick", 1), 0) << "he is set on his feet";

    GoToRange();
    AddBlock({-6, 0.1f, 6}, {3, 0.2f, 4});  // a kerb to walk up and down
    AddBlock({-6, 0.1f, 10}, {3, 0.2f, 4}); // with a seam along its top
    Play("place 44 0 0 0 0; wait 0.5");
    EXPECT_EQ(landings("hold Joystick; drag Joystick 0 120", 3.5f), 0);
    EXPECT_GT(Player().GetPosition().z, kRange.z + 14) << "he crossed it all";
}

TEST_F(OnFootTest, HisWeaponStaysAtHisEyeWhileHeReloadsAiming) {
    Play("give AK-47; wait 1.5; key MouseRight; wait 0.5; key MouseLeft; wait 0.2; key R; wait 0.6");
    ASSERT_TRUE(Gun().reloading);
    // Where the gun sits when aimed depends on whether a scope is fitted.
    const Vec3 sights = Gun().WithPartsScope ? Gun().aimposition : Gun().aimpositionWithoutParts;
    EXPECT_THAT(Gun().Self().LocalPosition(), IsNear(sights, 1e-3f));
}

TEST_F(OnFootTest, TheRankingMarksHimAsYouOnlyOnItsOwnLastRow) {
    Play("hold Rank; wait 0.1");
    const std::string& name = Player().nickName;
    const auto& rows = Hud().rankRows;
    // The last row, kept for the player himself, is left out, so that his name is found in the
    // ranking proper.
    const auto listed = std::ranges::find_if(rows.begin(), rows.end() - 1, [&](const auto& row) {
        return row.ScoreRankName->PlainText().starts_with(name);
    });
    ASSERT_NE(listed, rows.end() - 1);
    EXPECT_EQ(listed->ScoreRankName->PlainText(), name);
    EXPECT_EQ(rows.back().ScoreRankName->PlainText(), name + "(You)");
    Play("release Rank");
}

TEST_F(OnFootTest, ALongFallKnocksHimDownAndHeGetsUpWhereHeLies) {
    Rig().Generation(kRange + kUp * 23.0f);
    Player().vip = true;
    ASSERT_TRUE(RunUntil([] { return Player().stumble; }, 1.6f));
    // While he lies there the outside camera takes over; the first-person one comes back when he
    // is up.
    EXPECT_TRUE(Rig().tpsCamera->IsEnabled());
    EXPECT_FALSE(Rig().weaponCamera->IsEnabled());
    ASSERT_TRUE(RunUntil([] { return !Player().stumble; }, 15));
    EXPECT_TRUE(Rig().fpsCamera->IsEnabled());
    EXPECT_NEAR(Eye().y, kRange.y + 1.64f, 0.1f);
    // View and body have to end at the same place, so he does not jump back to where he fell from.
    EXPECT_THAT(Flat(Player().GetPosition()), IsNear(Flat(Eye()), 0.3f));
}

TEST_F(OnFootTest, AutoFireShootsOnlyAtAnEnemyAndOnlyWhenSwitchedOn) {
    Unit& enemy = PlaceTarget(kRange + kForward * 12.0f);
    enemy.vip = true;
    LookAt(enemy.GetCenterPosition());
    Run(0.2f);
    EXPECT_EQ(Crosshair::instance->color, (Color{1, 0, 0, 1}));
    LookAt(Eye() + kRight);
    GlobalSettingsManager::GetSetting().autoFire = true;
    Run(0.2f);
    EXPECT_EQ(Crosshair::instance->color, kWhite);
    // A full magazine covers both cases so far: on the enemy with the setting off, and off the
    // enemy with it on.
    EXPECT_TRUE(Gun().AmmoFull());
    LookAt(enemy.GetCenterPosition());
    Run(0.2f);
    EXPECT_FALSE(Gun().AmmoFull());
}

TEST_F(OnFootTest, AShotDownTheSightsLandsOnThePointTheyCover) {
    constexpr float kDistance = 30;
    for (const char* give : {"give AK-47", "give SVD", "give M9"}) {
        Play(give + std::string("; wait 1.5; key MouseRight; wait 1"));
        Gun().parameters.tremble = 0; // the middle of its spread
        // Taken before the shot, so that nothing the shot does to the view can shift the line.
        const Ray sightLine{Eye(), Rig().fpsCamera->Forward()};
        EXPECT_NEAR(Rig().fpsCamera->Self().PointToLocal(Gun().MuzzlePosition()).x, 0, 0.005f) << give;
        // Posted directly and followed by a single step, so that the bullet is caught at the start
        // of its flight.
        Input::Post(InputEvent::KeyDown("MouseLeft"));
        Step();
        const bullet* shot = nullptr;
        for (const bullet* flying : FindAll<bullet>())
            shot = flying->owner == &Player() ? flying : shot;
        ASSERT_TRUE(shot) << give;
        // The bullet has already left the eye behind: 2 m on, 28 remain to the 30 m mark. Its line
        // is drawn out over that rest.
        const float toGo = kDistance - (shot->Position().z - sightLine.origin.z);
        EXPECT_THAT(shot->Position() + shot->Forward() * toGo, IsNear(sightLine.At(kDistance), 0.1f)) << give;
        Play("keyup MouseLeft; key MouseRight; wait 4");
    }
}

TEST_F(OnFootTest, AimingCarriesOverToTheNextGunButNotToABlade) {
    Play("key MouseRight; key 2; wait 1.5");
    EXPECT_THAT(Gun().Self().LocalPosition(), IsNear(Gun().aimpositionWithoutParts, 1e-3f));
    EXPECT_NEAR(Rig().fpsCamera->fieldOfView, Gun().parameters.SightField, 0.01f);
    Play("key 5; wait 1");
    EXPECT_FALSE(Rig().Aiming());
    EXPECT_FALSE(Shows("Fire2"));
}

TEST_F(OnFootTest, AHoldToAimWeaponFiresOnReleaseOnceItIsUp) {
    // The tag alone turns the gun in hand into one that aims while held and fires on release.
    Gun().Self().tag = "SpecialFire";
    // The first press is too short for the weapon to come up, so letting go fires nothing. The
    // second is held long enough to aim.
    Play("hold Fire1; wait 0.1; release Fire1; wait 0.5; hold Fire1; wait 0.5");
    EXPECT_TRUE(Rig().Aiming());
    EXPECT_TRUE(Gun().AmmoFull());
    Play("release Fire1; wait 0.5");
    EXPECT_EQ(Gun().ammo, Gun().parameters.Magazine - 1);
    EXPECT_FALSE(Rig().Aiming());
}

TEST_F(OnFootTest, EachHelicopterSchemeMapsItsOwnAxes) {
    // All axes are held at once, so a scheme that read an axis belonging to another would give a
    // different vector.
    for (const auto& [axis, value] : {std::pair{"Horizontal", 1.0f},
                                      {"Vertical", 0.5f},
                                      {"Mouse X", 2},
                                      {"Mouse Y", 4},
                                      {"Helicopter Yaw", 1},
                                      {"Helicopter Throttle", 1},
                                      {"Helicopter Pitch", 2}})
        Input::HoldAxis(axis, value);
    Step();
    for (const auto& [scheme, expected] :
         {std::pair{0, Vec4{1, 0.5f, 5, -15}}, {1, {7.5f, 0.5f, 20, -15}}, {2, {3.75f, -1, 0, 7.5f}}}) {
        // The input stays as it is; only the setting changes between cases.
        GlobalSettingsManager::GetSetting().helInpuType = scheme;
        EXPECT_EQ(Rig().HelicopterMove(), expected) << scheme;
    }
}

} // namespace
} // namespace Drevolt
