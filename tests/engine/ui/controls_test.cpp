/*
 * Plays a user's touches and keys on widgets and checks what they make of them. Do sends text
 * commands to what shows on the screen, and throws CommandError when the target of a tap is
 * covered, hidden or scrolled out of view. Count gives a reference to a running counter, so a
 * value read later includes the newer events.
 */
#include "engine/ui/inspect.h"
#include "support/interface_test.h"

namespace Drevolt {
namespace {

using namespace Ui;
using ControlsTest = InterfaceTest;
constexpr Vec2 kScreenMiddle{960, 540};

TEST_F(ControlsTest, AButtonClicksOnlyWhenTheFingerIsLiftedOnIt) {
    Time::SetScale(0);
    Button& button = AddButton(canvas, "Go", Centered({300, 60}), "Go");
    const int& clicks = Count(button.clicked);
    Do({"tap Go", "tap Go/Text"});
    EXPECT_EQ(clicks, 2);
    // The button reaches 30 above its middle, so 55 is 25 outside it.
    TapAt(kScreenMiddle + Vec2{0, 55});
    EXPECT_EQ(clicks, 3) << "a small button takes a near miss";

    Do({"drag Go 0 300", "hold Go"});
    // Hiding the canvas under a held finger drops the press, and the release after it is no click.
    canvas.SetEnabled(false);
    Step();
    canvas.SetEnabled(true);
    Do({"release Go"});
    button.interactable = false;
    Do({"tap Go"});
    EXPECT_EQ(clicks, 3) << "slid off, hidden meanwhile, switched off";
}

TEST_F(ControlsTest, APanelKeepsTapsAndTheBackKeyFromWhatItCovers) {
    Canvas& dialog = MakeCanvas(Object::Create("Dialog"), Theme::kDialogOrder);
    const int& closes = Count(AddBackButton(AddBackdrop(dialog, "Backdrop"), "Close", Centered({96, 96})).clicked);
    const int& backs = Count(AddBackButton(canvas, "Back", At(kTopLeft, {}, {96, 96})).clicked);
    EXPECT_THROW(Do({"tap Back"}), CommandError);
    // Escape goes to the topmost back button alone.
    Do({"key Escape"});
    EXPECT_EQ(std::pair(closes, backs), std::pair(1, 0));

    dialog.SetEnabled(false);
    EXPECT_THROW(Do({"tap Close"}), CommandError);
    EXPECT_THROW(Do({"until visible Close 0.1"}), CommandError);
    Do({"until visible Screen/Back", "keydown Escape", "keydown Escape"});
    EXPECT_EQ(std::pair(closes, backs), std::pair(1, 1)) << "a key that repeats clicks once";
}

TEST_F(ControlsTest, AScreenThatHidesWhatIsUnderItShowsNoneOfIt) {
    AddButton(canvas, "Under", Centered({300, 60}), "Under");
    Canvas& result = MakeCanvas(Object::Create("Result"), Theme::kDialogOrder);
    // Hides canvases of a lower order only; the toast, one higher, still shows.
    result.hidesLower = true;
    AddLabel(result, "Banner", TopBand(100), "Won");
    Canvas& toast = MakeCanvas(Object::Create("Toast"), Theme::kDialogOrder + 1);
    AddLabel(toast, "Note", BottomBand(100), "Saved");
    EXPECT_FALSE(FindVisible("Banner").empty() || FindVisible("Note").empty());
    EXPECT_TRUE(FindVisible("Under").empty());
    EXPECT_THROW(Do({"tap Under"}), CommandError);
    result.Self().SetActive(false);
    Do({"tap Under"});
}

TEST_F(ControlsTest, OneTabIsOnAtATime) {
    const Refs<Toggle> tabs = AddTabs(canvas, "Tab", Centered({900, 96}), {"A", "B", "C"});
    const int& changes = Count(tabs[0]->changed);
    // The second tap must not switch the tab off, as one has to stay on. changes counts tab 0
    // alone, which went off once.
    Do({"tap Tab2", "tap Tab2"});
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_TRUE(tabs[2]->IsOn());
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(FindVisible("On"), testing::ElementsAre(tabs[2]->Self().Find("On")));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
    Slider& slider = AddSlider(canvas, "Volume", Centered({444, 96}), -80, 0, 0);
    // From the middle, 200 of a travel of 400, the finger goes to 300: three quarters of the way
    // from -80 to 0 is -20. The movement across the slider is ignored.
    Do({"drag Volume 100 300"});
    EXPECT_NEAR(slider.Value(), -20, 0.01f);
    EXPECT_NEAR(RectOf(*slider.Self().FindDeep("Fill")).Size().x, 300, 0.01f);
    Do({"drag Volume -900 0"});
    EXPECT_EQ(slider.NormalizedValue(), 0);
    slider.SetRange(-2, 0);
    EXPECT_EQ(slider.Value(), -2);
}

TEST_F(ControlsTest, AListScrollsFromItsButtonsWithoutClickingThem) {
    ScrollView& list = AddList(canvas, "List", Centered({400, 448}));
    for (int i = 0; i < 9; ++i)
        AddButton(list.Content(), "Item" + std::to_string(i), Sized(0, 100), "Item");
    const int& clicks = Count(list.Content().Self().Child(3).Get<Button>()->clicked);
    EXPECT_THROW(Do({"tap Item5"}), CommandError);

    // The content is 580 taller than the view, so 290 goes half way down from 1 at the top.
    Do({"drag Item3 0 290"});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(list.NormalizedPosition().y, 0.5f, 0.01f);
    // Without the fling the list would stop at 390 of 580, about 0.33; a value under 0.2 shows
    // that it ran on.
    Do({"tap Item3", "tap Item5", "hold Item3", "drag Item3 0 100", "release Item3", "wait 2"});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(list.NormalizedPosition().y, 0.2f) << "flung";

    // NaN slips through clamps written as comparisons; the exact check below fails if it stayed in
    // x.
    list.SetNormalizedPosition({NAN, 1});
    Do({"mouse 0 0"});
    Send(InputEvent::Wheel(-100));
    EXPECT_EQ(list.NormalizedPosition(), Vec2(0, 0));
}

TEST_F(ControlsTest, AFieldIsEditedAtItsCaret) {
    InputField& field = AddInputField(canvas, "Name", Centered({600, 96}));
    field.maxLength = 6;
    const int& ends = Count(field.editEnded);
    // Before the tap nothing has focus. Left and Backspace remove 狙, then x and y fill the six
    // places and z is dropped; Delete at the start takes the first bracket.
    Do({"type lost", "tap Name", "type <b>狙神", "key Left", "key Backspace", "type xyz", "key Home", "key Delete"});
    EXPECT_EQ(field.Text(), "b>xy神");
    TapAt({10, 10});
    Do({"type lost", "tap Name", "key Escape"});
    EXPECT_EQ(field.Text(), "b>xy神");
    EXPECT_EQ(ends, 2);
    // The field used up Escape, so the game must not see it as the back key.
    EXPECT_FALSE(Input::KeyWentDown(Input::kBackKey));
}

TEST_F(ControlsTest, AFieldTakesAMarkOnlyOverALetterAndNothingInvisibleOrUnknownToTheFonts) {
    InputField& field = AddInputField(canvas, "Name", Centered({600, 96}));
    // The marks at the start, after the space and after the digit have no letter to sit on; only
    // the one on e stays.
    Do({"tap Name", "type \u0301e\u0301 \u0301\u2028\u200Bx7\u0301\U0001F600", "key Home", "type \u0300"});
    EXPECT_EQ(field.Text(), "e\u0301 x7");
}

TEST_F(ControlsTest, AValidatorDecidesWhatIsTyped) {
    struct NoVowels : CharValidator {
        // Returning 0 refuses the character; otherwise the validator itself puts it in and moves
        // the caret. Appending will do because the caret stays at the end here.
        char32_t Validate(std::u32string& text, int& pos, char32_t ch) override {
            if (std::u32string_view(U"aeiou").find(ch) != text.npos)
                return 0;
            text += ch;
            ++pos;
            return ch;
        }
    };
    InputField& field = AddInputField(canvas, "Name", Centered({600, 96}));
    field.validator = std::make_unique<NoVowels>();
    Do({"tap Name", "type soldier"});
    EXPECT_EQ(field.Text(), "sldr");
}

TEST_F(ControlsTest, TheDriverListsWhatIsShowing) {
    AddButton(canvas, "Go", At(kBottomLeft, {10, 20}, {100, 60}), "<b>Far too long to fit");
    AddLabel(canvas, "Hidden", Fill(), "Hidden").SetEnabled(false);
    const std::string answer = driver.Execute("ui").Json();
    EXPECT_THAT(answer, testing::HasSubstr(R"("path":"Screen/Go","rect":[10,20,100,60],"text":"","tappable":true)"));
    EXPECT_THAT(answer, testing::HasSubstr(R"("text":"Far too long to fit","tappable":false,"clipped":true)"));
    EXPECT_THAT(answer, testing::Not(testing::HasSubstr("Hidden")));
}

} // namespace
} // namespace Drevolt
