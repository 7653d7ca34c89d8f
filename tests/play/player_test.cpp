// A whole life and more, played through real input events: once with fingers, once with keys and a mouse in a window.
#include "support/player_test.h"

#include <fmt/format.h>

#include "core/match/spawn_points.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/display.h"
#include "engine/platform/preferences.h"
#include "engine/scene/screen.h"
#include "menus/loadout/pre_sets_panel.h"
#include "player/pause_panel.h"
#include "player/rig/first_person_controller.h"

namespace Drevolt {
namespace {

// Plays one life from choosing a kit to restarting the battle, with two kinds of input under the
// same checks. PlayThrough fixes the order of events and asks its subclass to click, press, walk,
// fire and turn. TouchPlay does so with scripted taps and drags, SlowWindowPlay with xdotool
// events that come back through SDL. Each stage relies on the state the one before left, such as
// standing still with sprint off. A separate test checks where the soldier looks after deploying
// and after a death.
float GroundSpeed() { return Length(Flat(Rig().Speed())); }

class PlayThrough : public PlayerTest {
protected:
    /// A button of a panel.
    virtual void Click(const std::string& name) = 0;
    /// A battle control, by the name of its button.
    virtual void Press(const std::string& button) = 0;
    virtual void SetWalking(bool walking) = 0;
    virtual void SetFiring(bool firing) = 0;
    /// About so many degrees right and up.
    virtual void Turn(Vec2 degrees) = 0;

    // The two wrapped stages contain ASSERTs, which return only from the stage itself. Without the
    // wrapper the later stages would go on with a soldier who never spawned.
    void PlayALife() {
        ASSERT_NO_FATAL_FAILURE(PickAndDeploy());
        GoToRange();
        Move();
        Fight();
        ASSERT_NO_FATAL_FAILURE(DieAndRedeploy());
        PauseAndRestart();
    }

private:
    bool Spawns() {
        return RunUntil([] { return !Player().WhetherDead; }, 20);
    }

    void PickAndDeploy() {
        Point(1).SetOwner(0); // now the front line, where he would be sent without a pick
        Click("Card1");
        Click("SpawnA");
        Click("Deploy");
        ASSERT_TRUE(Spawns());
        // Point 1 is the front by now, so landing near point 0 proves that the click on SpawnA
        // counted.
        EXPECT_LT(Distance(Player().GetPosition(), Point(0).Position()), 15);
        EXPECT_EQ(Gun().Self().name, "M3A1");
        Run(1.5f);
    }

    void Move() {
        SetWalking(true);
        Run(0.5f);
        const float walk = GroundSpeed();
        EXPECT_GT(walk, 3);
        EXPECT_GT(Rig().Position().z, kRange.z + 1);
        Press("Sprint");
        // Read straight after Press, so every implementation of Press has to run some frames
        // itself. The second press below switches sprint off again.
        EXPECT_GT(GroundSpeed(), 1.4f * walk);
        Press("Sprint");
        SetWalking(false);
        Run(0.5f);
        EXPECT_EQ(GroundSpeed(), 0);

        const float standing = Eye().y;
        Press("Crouch");
        Run(0.5f);
        EXPECT_NEAR(Eye().y, standing - 0.65f, 0.05f);
        Press("Crouch");
        Run(0.5f);
        EXPECT_NEAR(Eye().y, standing, 0.05f);
        Press("Jump");
        // The top of a jump lasts a moment, so each frame is checked. The second after it lets him
        // land before the fight.
        EXPECT_TRUE(RunUntil([&] { return Eye().y > standing + 0.7f; }, 1));
        Run(1);
    }

    // Turn is only approximate, so what is left of the angle is measured and corrected four times.
    // DeltaAngle takes the short way round: from 350 to 10 degrees is 20. Pitch grows downwards
    // while Turn counts up as positive, hence the minus sign.
    void TurnTowards(Vec3 point) {
        for (int correction = 0; correction < 4; ++correction) {
            const Vec3 now = Rig().fpsCamera->Self().Euler(), wanted = ToEuler(LookRotation(point - Eye()));
            Turn({DeltaAngle(now.y, wanted.y), -DeltaAngle(now.x, wanted.x)});
        }
    }

    void Fight() {
        // Four to the side and 22 ahead is about 10 degrees off straight, so he has to turn to
        // hit.
        Unit& enemy = PlaceTarget(Player().GetPosition() + Vec3{4, 0, 22});
        TurnTowards(enemy.GetCenterPosition());
        Press("Fire2");
        Run(0.5f);
        EXPECT_TRUE(Player().isAiming);

        SetWalking(true);
        SetFiring(true);
        EXPECT_GT(GroundSpeed(), 3) << "moving and firing at once";
        EXPECT_TRUE(RunUntil([&] { return enemy.WhetherDead; }, 3));
        SetFiring(false);
        SetWalking(false);
        EXPECT_EQ(Player().killCount, 1);
        EXPECT_THAT(Hud().KillReport->PlainText(), testing::HasSubstr("(You) Kill " + enemy.nickName));

        // Fire2 is a switch: this second press ends the aiming.
        Press("Fire2");
        // Proves that shots were spent, without which the reload below would show nothing.
        EXPECT_FALSE(Gun().AmmoFull());
        Press("Reload");
        EXPECT_TRUE(RunUntil([] { return Gun().AmmoFull(); }, 5));
        Press("SwitchWeapon1");
        EXPECT_EQ(Hud().WeaponName->Text(), "M9");
    }

    void DieAndRedeploy() {
        Press("RebornButton");
        ASSERT_TRUE(Player().WhetherDead);
        ASSERT_TRUE(RunUntil(PreSetsPanel::IsOpen, 3));
        Click("Set3");
        Click("Deploy");
        ASSERT_TRUE(Spawns());
        EXPECT_EQ(Gun().Self().name, "SVD");
    }

    void PauseAndRestart() {
        Press("Pause");
        EXPECT_TRUE(PausePanel::IsOpen());
        const float pausedAt = Time::Now();
        Click("AutoFire");
        // Click runs frames of its own, so an unchanged clock shows that the panel works while
        // time stands still.
        EXPECT_EQ(Time::Now(), pausedAt);
        EXPECT_EQ(Preferences::GetInt("auto fire"), 1);

        const Ref<PlayerInput> oldRig = PlayerInput::instance;
        Click("Restart");
        // The reference turns false once the old rig is gone, so the open panel belongs to the new
        // battle.
        EXPECT_TRUE(RunUntil([&] { return !oldRig && PreSetsPanel::IsOpen(); }, 30));
        EXPECT_EQ(Player().killCount, 0);
    }
};

class TouchPlay : public PlayThrough {
    void Click(const std::string& name) override { Play("tap " + name + "; wait 0.1"); }
    void Press(const std::string& button) override { Click(button); }
    void SetFiring(bool firing) override { Play(firing ? "hold Fire1" : "release Fire1"); }
    void SetWalking(bool walking) override {
        walking ? Play("hold Joystick; drag Joystick 0 120") : Play("release Joystick");
    }
    // Eight pixels make a degree: 10 right and 5 up become "drag TouchPad 80 40".
    void Turn(Vec2 degrees) override { Play(fmt::format("drag TouchPad {} {}", degrees.x * 8, degrees.y * 8)); }
};

TEST_F(TouchPlay, FromDeployingToRestarting) {
    OpenLoadoutPanel();
    PlayALife();
}

/// Its events are made by xdotool, and reach the game through the X server and its window.
class SlowWindowPlay : public PlayThrough {
protected:
    // The virtual screen gets this size too, so positions in the window are positions on the
    // screen.
    static constexpr Int2 kWindow{960, 540};

    // The sleep belongs to the same xdotool call and gives the events time to arrive before four
    // frames take them in.
    void Send(const std::string& command) {
        ASSERT_EQ(std::system(("xdotool " + command + " sleep 0.1").c_str()), 0);
        for (int frame = 0; frame < 4; ++frame) {
            PumpSdlEvents();
            Step();
        }
    }

private:
    void Click(const std::string& name) override {
        const std::vector<Object*> found = FindVisible(name);
        ASSERT_FALSE(found.empty()) << name;
        const Vec2 share = RectOf(*found.front()).ScreenBounds().Center() / Screen::Size();
        Send("sleep 0"); // lets the window give the pointer back
        // X counts y from the top, the game from the bottom. A button at shares 0.5 and 0.25 is
        // clicked at 480, 405.
        Send(fmt::format("mousemove {} {}", int(share.x * kWindow.x), int((1 - share.y) * kWindow.y)));
        Send("click 1");
    }
    void Press(const std::string& button) override {
        static const std::map<std::string, std::string> commands{
            {"Sprint", "key Shift_L"}, {"Crouch", "key c"},        {"Jump", "key space"},     {"Fire2", "click 3"},
            {"Reload", "key r"},       {"SwitchWeapon1", "key 2"}, {"RebornButton", "key k"}, {"Pause", "key Escape"}};
        // A button missing from the table throws here instead of being quietly skipped.
        Send(commands.at(button));
    }
    void SetWalking(bool walking) override { Send(walking ? "keydown w" : "keyup w"); }
    void SetFiring(bool firing) override { Send(firing ? "mousedown 1" : "mouseup 1"); }
    void Turn(Vec2 degrees) override {
        EXPECT_TRUE(Input::IsPointerCaptured());
        // Twelve counts make a degree, and y is negated because the mouse counts downwards. The
        // "--" keeps negative numbers from being read as options.
        Send(fmt::format("mousemove_relative -- {} {}", int(degrees.x * 12), int(degrees.y * -12)));
    }
};

TEST_F(SlowWindowPlay, FromDeployingToRestarting) {
    // The test starts itself again on a screen of its own, which the window fills.
    if (!std::getenv("DREVOLT_OWN_SCREEN")) {
        // The variable takes the second process past the check above, so it plays instead of
        // starting a third.
        const std::string again = fmt::format(
            "DREVOLT_OWN_SCREEN=1 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 {}x{}x24' '{}' --gtest_filter={}",
            kWindow.x, kWindow.y, std::filesystem::read_symlink("/proc/self/exe").string(), "SlowWindowPlay.*");
        EXPECT_EQ(std::system(again.c_str()), 0);
        return;
    }
    OpenLoadoutPanel();
    Display::OpenWindow({.size = kWindow});
    // Keys go to the window in focus, and --sync waits until there is one by that name.
    Send("search --sync --name Drevolt windowfocus");
    PlayALife();
    world.reset();
    Display::Close();
}

TEST_F(PlayerTest, HisFirstLifeLooksTowardTheFrontAndTheNextOnesWhereHeLastLooked) {
    OpenLoadoutPanel();
    Play("tap Deploy");
    const FirstPersonController& legs = *Rig().Get<FirstPersonController>();
    bool dipped = false;
    for (int frame = 0; frame < 300; ++frame, Step())
        dipped |= legs.m_JumpBob.offset > 0;
    ASSERT_FALSE(Player().WhetherDead);
    EXPECT_FALSE(dipped) << "set on his feet, he has not landed";
    // Within about 8 degrees of straight ahead.
    EXPECT_GT(Dot(Rig().fpsCamera->Forward(), kForward), 0.99f) << "from his side's point toward the others";

    // Far from the direction of a first spawn, so the check at the end cannot pass by chance.
    const Quat aside = FromEuler(10, 120, 0);
    Rig().fpsCamera->Self().Parent()->SetRotation(aside);
    Rig().rushState = true;
    Rig().unit->Damage(1000, 0, true, Rig().unit->GetCenterPosition(), kForward, {}, false);
    Step();
    EXPECT_TRUE(Rig().rushState) << "death leaves the sprint switch as it was";
    Rig().Generation(kRange);
    EXPECT_LT(Angle(Rig().fpsCamera->Self().Parent()->Forward(), aside * kForward), 0.1f);
}

} // namespace
} // namespace Drevolt
