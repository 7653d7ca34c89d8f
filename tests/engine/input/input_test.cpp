/*
 * Sets up a look pad, a joystick and two buttons on one canvas, drives them with fingers, keys and
 * the mouse, and reads the outcome by name from Input. Most steps go through text commands; events
 * are posted directly where their timing within a frame matters. The counters returned by Count
 * are references that follow later events, so they are taken before the input they are to count.
 */
#include "support/interface_test.h"

namespace Drevolt {
namespace {

using namespace Ui;

// The controls are initialised in the order of declaration, so the look pad is added to the canvas
// first and the Use button last.
class BattleInputTest : public InterfaceTest {
protected:
    /// What an axis adds up to over the frames that the commands take.
    float Swept(const char* axis, std::initializer_list<std::string_view> commands) {
        // A look axis holds the movement of a single frame and is 0 again once the drag is over,
        // so it has to be added up frame by frame. The subscription is tied to the local listener
        // because its lambda refers to the local sum.
        float sum = 0;
        const Referable listener;
        driver.stepped.Subscribe(&listener, [&](float) { sum += Input::Axis(axis); });
        Do(commands);
        return sum;
    }

    TouchPad& pad = AddLookPad(canvas, "TouchPad");
    TouchJoystick& stick = AddJoystick(canvas, "Joystick", Around(kBottomLeft, {300, 300}, {300, 300}));
    TouchButton& fire = AddFireButton(canvas, "Fire1", Around(kBottomRight, {300, 300}, {200, 200}));
    TouchButton& use = AddTouchButton(canvas, "Use", Centered({130, 130}), "seat");
};

TEST_F(BattleInputTest, TwoFingersMoveAndLookAtOnceWhileAThirdFires) {
    const int& moves = Count(stick.moveStarted);
    Do({"hold Joystick", "drag Joystick 0 400", "hold Fire1"});
    EXPECT_NEAR(Swept("Mouse X", {"drag TouchPad 200 0"}), 200 * pad.sensitivity, 0.01f);
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 1);
    EXPECT_TRUE(Input::Held("Fire1"));
    // The pad reports movement and not position, so the axis is back at 0 while the stick still
    // gives 1.
    EXPECT_EQ(Input::Axis("Mouse X"), 0);
    EXPECT_EQ(moves, 1);

    Do({"release Joystick"});
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    EXPECT_TRUE(Input::Held("Fire1"));
}

TEST_F(BattleInputTest, AFiringFingerLooksOnlyWithSwipeIn) {
    EXPECT_EQ(Swept("Mouse Y", {"hold Fire1", "drag Fire1 0 200"}), 0);
    // The setting applies to the finger that is already down on the button; it need not be pressed
    // again.
    pad.swipeIn = true;
    EXPECT_NEAR(Swept("Mouse Y", {"drag Fire1 0 200"}), 200 * pad.sensitivity, 0.01f);
    EXPECT_EQ(Swept("Mouse Y", {"drag Joystick 0 200"}), 0);
    EXPECT_TRUE(Input::Held("Fire1"));
}

TEST_F(BattleInputTest, ATapShorterThanAFrameIsDownForOneFrameAndUpForTheNext) {
    const int &presses = Count(fire.pressed), &releases = Count(fire.released);
    const Vec2 at = RectOf(fire).ScreenPosition();
    // Both events arrive before the next step. The press must still be seen for one whole frame,
    // with the release put off to the frame after it.
    Input::Post(InputEvent::FingerDown(3, at));
    Input::Post(InputEvent::FingerUp(3, at));
    for (const auto& expected : {std::tuple{true, true, false}, {false, false, true}, {false, false, false}}) {
        Step();
        EXPECT_EQ(std::tuple(Input::WentDown("Fire1"), Input::Held("Fire1"), Input::WentUp("Fire1")), expected);
    }
    EXPECT_EQ(std::pair(presses, releases), std::pair(1, 1));
}

TEST_F(BattleInputTest, NothingSticksWhenTheControlsOrTheWindowGoAway) {
    // Destroying the canvas has to come last, since each round begins by enabling it again.
    const std::function<void()> interruptions[] = {
        [&] { Input::Post({.kind = InputEvent::Kind::FocusLost}); },
        [&] { canvas.SetEnabled(false); },
        [&] { canvas.Self().Destroy(); },
    };
    for (const auto& interrupt : interruptions) {
        canvas.SetEnabled(true);
        Do({"hold Fire1", "hold Joystick", "drag Joystick 100 0", "keydown R", "keydown W"});
        ASSERT_TRUE(Input::Held("Reload"));
        interrupt();
        Step(2);
        EXPECT_FALSE(Input::Held("Fire1"));
        EXPECT_EQ(Input::Axis("Horizontal"), 0);
        // Lifting everything leaves the next round a clean start. Reload comes from the R key and
        // has no control on this canvas, so it is required to be up only after the key is lifted.
        Do({"release Fire1", "release Joystick", "keyup R", "keyup W"});
        EXPECT_FALSE(Input::Held("Reload"));
    }
}

TEST_F(BattleInputTest, KeysAndMouseFeedTheSameNames) {
    Do({"keydown W", "keydown A", "keydown MouseLeft", "mouse 100 -50"});
    EXPECT_TRUE(Input::IsPointerCaptured());
    EXPECT_EQ(Vec2(Input::Axis("Horizontal"), Input::Axis("Vertical")), Vec2(-1, 1));
    EXPECT_GT(Input::Axis("Mouse X"), 0);
    EXPECT_LT(Input::Axis("Mouse Y"), 0);
    // The mouse button presses the control itself, so whatever listens to the button hears of it
    // as well.
    EXPECT_TRUE(fire.IsPressed());

    use.Self().SetActive(false);
    Do({"keydown E"});
    EXPECT_FALSE(Input::Held("Use")) << "a hidden button's key does nothing";
}

TEST_F(BattleInputTest, ARunOnTheForwardKeyEndsWhenTheKeyIsLifted) {
    const int& moves = Count(stick.moveStarted);
    // On the keys, moveStarted is raised when W is lifted, and a tap on A in the meantime does not
    // raise it. A finger raises it while still on the stick.
    Do({"keydown W", "key A"});
    EXPECT_EQ(moves, 0);
    Do({"keyup W"});
    EXPECT_EQ(moves, 1);
}

TEST_F(BattleInputTest, APanelFreesThePointerAndSilencesTheKeys) {
    Do({"keydown W", "keydown MouseLeft"});
    Image& backdrop = AddBackdrop(MakeCanvas(Object::Create("Pause")), "Backdrop");
    const int& clicks = Count(AddButton(backdrop, "Resume", Centered({300, 96}), "Resume").clicked);
    Step();
    EXPECT_FALSE(Input::IsPointerCaptured());
    EXPECT_EQ(Input::Axis("Vertical"), 0);

    // Letting go of the mouse button that was pressed before the panel opened is not a click. Only
    // the later full press on Resume is, which makes one.
    EXPECT_EQ(Swept("Mouse X", {"keyup MouseLeft", "mouse 20 0", "key MouseLeft", "keydown R"}), 0);
    EXPECT_FALSE(Input::Held("Fire1") || Input::Held("Reload"));
    EXPECT_EQ(clicks, 1);
    backdrop.Self().SetActive(false);
    Step();
    EXPECT_TRUE(Input::IsPointerCaptured());
    // W was never lifted, so movement resumes when the panel goes, without a new press.
    EXPECT_EQ(Input::Axis("Vertical"), 1);
}

TEST_F(BattleInputTest, InTouchModeTheMouseIsAFinger) {
    Input::SetTouchOnly(true);
    // The first 200 are moved with no button down and count for nothing, as no finger is touching.
    // Only the 40 after the press turn the view, and the press does not fire.
    EXPECT_NEAR(Swept("Mouse X", {"mouse 200 0", "keydown MouseLeft", "mouse 40 0"}), 40 * pad.sensitivity, 0.01f);
    EXPECT_FALSE(Input::IsPointerCaptured());
    EXPECT_FALSE(Input::Held("Fire1"));
}

} // namespace
} // namespace Drevolt
