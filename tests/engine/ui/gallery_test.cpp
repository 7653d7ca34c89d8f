// Every widget, icon and touch control, drawn for people to look at: build/shots/interface_*.png.
#include "engine/data/assets.h"
#include "engine/platform/display.h"
#include "engine/ui/inspect.h"
#include "support/interface_test.h"

namespace Drevolt {
namespace {

using namespace Ui;

// Builds a landscape first, so that it lies behind whatever a test adds to canvas afterwards. A
// test then brings its widgets into a state and calls Shoot, once for each picture.
class GalleryTest : public InterfaceTest {
protected:
    GalleryTest() {
        AddBox(canvas, "Sky", Fill(), Color::Hex(0xA9CDEE)).bottomTint = Color::Hex(0xFFF6DC);
        AddBox(canvas, "Ground", Share(kBottomLeft, {1, 0.45f}), Color::Hex(0x8FA56A)).bottomTint = kWhite.Shaded(0.6f);
    }

    void Shoot(const std::string& name) {
        // Lets the layout and the last commands take effect before texts are checked and the
        // picture is taken.
        Step();
        // A text that does not fit fails the test, but the picture is still saved and can be
        // looked at.
        for (const InterfaceItem& item : VisibleItems())
            EXPECT_FALSE(item.clipped) << item.object->Path();
        Display::SaveScreenshot(ShotPath("interface_" + name));
    }
};

void AddControlsDialog(Parent parent, Place place) {
    Image& dialog = AddDialog(parent, "Settings", place, "Settings · 设置 · Настройки");
    AddBackButton(dialog, "Close", At(kTopRight, {Theme::kMargin, 22}, {68, 68}), "close");
    // The insets are left, top, right, bottom: rows begin 12 below the header and end 32 above the
    // lower edge.
    LayoutGroup& column = AddColumn(dialog, "Rows", Fill(Theme::kMargin, kDialogHeader + 12, Theme::kMargin, 32));
    // A size of 0 leaves that side to the group: rows get the column's width and are 76 high.
    const Place line = Sized(0, 76);
    AddTabs(column, "Tab", Sized(0, 88), {"English", "中文", "日本語", "Русский", "Tiếng Việt"});
    AddSwitch(column, "AutoFire", line, "Tự động bắn khi ngắm trúng địch", true);
    AddSwitch(column, "AutoReload", line, "Автоматическая перезарядка");
    Object& sensitivity = AddGroup(column, "Sensitivity", line);
    AddLabel(sensitivity, "Name", LeftBand(260), "タッチ感度");
    // Lies between a name of 260 and a value of 70, with gaps of 10 and 6.
    AddSlider(sensitivity, "Slider", Fill(270, 0, 76, 0), 0, 100, 64);
    AddLabel(sensitivity, "Value", RightBand(70), "64", kHeading.Sized(Theme::kButtonSize).Aligned(kMiddleRight));

    LayoutGroup& names = AddRow(column, "Names", Sized(0, 88));
    AddInputField(names, "Name", Flexible()).SetText("狙神001");
    AddInputField(names, "Empty", Flexible(), "Victory score");
    AddIconButton(names, "Random", Sized(88, 0), "dice");
    // The only flexible row of the column: it gets the height that the fixed rows leave, so making
    // one of them higher may clip this text.
    AddLabel(column, "Help", Flexible(),
             "Hold more points than the enemy: every kill scores <color=#FFC23C><b>once for each flag</b></color>. "
             "拠点を多く占領するほど、撃破で得られるスコアが増えます。占领的据点越多，每次击杀的得分越高。",
             kParagraph);

    LayoutGroup& others = AddRow(column, "Others", Sized(0, Theme::kControlHeight));
    AddButton(others, "Trial", Flexible(), "無料で試す", Look::Plain, "video");
    AddButton(others, "Locked", Flexible(), "Đã khóa", Look::Plain, "lock").interactable = false;
    AddButton(others, "Leave", Flexible(), "Выйти", Look::Danger, "exit");
    AddButton(column, "Deploy", Sized(0, Theme::kControlHeight), "DEPLOY", Look::Primary);
}

void AddShopPanel(Parent parent, Place place) {
    Image& panel = AddPanel(parent, "Shop", place);
    LayoutGroup& column = AddColumn(panel, "Rows", Fill(32));
    Object& header = AddGroup(column, "Header", Sized(0, 72));
    AddLabel(header, "Title", Fill(), "Гараж", kTitle);
    AddLabel(header, "Coins", Fill(), "<sprite=15> 12 450", kHeading.Aligned(kMiddleRight).Colored(Theme::kAccent));

    ScrollView& list = AddList(column, "Vehicles", Sized(0, 228), LayoutGroup::Flow::Row);
    // Shared by all the cards, so that switching one on puts the others off.
    auto& choice = list.Self().Add<ToggleGroup>();
    for (const auto& [icon, name] : {std::pair{"car", "Jeep"},
                                     {"tank", "坦克"},
                                     {"boat", "Xuồng máy"},
                                     {"helicopter", "Вертолёт"},
                                     {"shield", "シールド"}}) {
        // Five cards of 220 need 1100, more than half of a 1920 canvas, so the row runs past the
        // view. The icon's name is also the card's, which SetOn relies on below.
        Toggle& card = AddCardToggle(list.Content(), icon, Sized(220, 0), &choice);
        AddIcon(card, "Picture", Fill(0, 16, 0, 64), icon);
        AddLabel(card, "Name", BottomBand(50, 14), name, kBody.Aligned(kMiddle));
        card.SetOn(card.Self().name == "tank");
    }

    for (const auto& [name, value] : {std::pair{"Скорострельность", 0.7f}, {"Sát thương", 0.45f}}) {
        Object& row = AddGroup(column, "Statistic", Sized(0, 40));
        AddLabel(row, "Name", LeftBand(240), name, kNote);
        // Both gauges have the same place. The longer one goes first and the base covers it up to
        // its own value, so only the gain stands out: 0.7 to 0.85.
        AddGauge(row, "Upgraded", Fill(250, 12, 110, 12), Theme::kGood).SetValue(value + 0.15f);
        AddGauge(row, "Base", Fill(250, 12, 110, 12), Theme::kText, false).SetValue(value);
        AddLabel(row, "Value", RightBand(100), "<size=40>30</size>/∞", kNote.Aligned(kMiddleRight));
    }

    LayoutGroup& icons = AddGrid(column, "Icons", Flexible(), 14, 10);
    icons.alignment = kMiddle;
    // Goes through the list of icons itself, so an icon added there appears without a change here.
    for (const Data& icon : Assets::Json("ui/icons.json").Items())
        AddIcon(icons, icon.Key(), Sized(0, 52), icon.Key());
    AddButton(column, "Buy", Sized(0, Theme::kControlHeight), "<sprite=15> 3200  升级");
}

TEST_F(GalleryTest, EveryWidgetHoldsItsTextInFiveLanguages) {
    Image& backdrop = AddBackdrop(canvas, "Backdrop");
    // The shares of 0.52 and 0.5 overlap by 38 of 1920 units, which the margins have to make up.
    AddControlsDialog(backdrop, Share(kBottomLeft, {0.52f, 1}, Theme::kMargin));
    AddShopPanel(backdrop, Share({0.5f, 0}, kTopRight, Theme::kMargin));
    // Several objects are called Name, so the parent is given too. The tap opens the field for
    // editing, and the picture is taken in that state.
    Do({"tap Names/Name"});
    Shoot("widgets");
}

TEST_F(GalleryTest, TheBattleControlsShowTheirKeysOnlyWithAKeyboard) {
    // Comes first, so that the controls after it lie on top.
    AddLookPad(canvas, "TouchPad");
    AddJoystick(canvas, "Joystick", Around(kBottomLeft, {300, 280}, {320, 320}));
    AddFireButton(canvas, "Fire1", Around(kBottomRight, {360, 330}, {210, 210}));
    AddTouchButton(canvas, "Fire2", Around(kBottomRight, {140, 520}, {140, 140}), "aim").SetColor(Theme::kAccent);
    AddTouchButton(canvas, "Jump", Around(kBottomRight, {120, 330}, {130, 130}), "jump");
    AddTouchButton(canvas, "Crouch", Around(kBottomRight, {190, 130}, {130, 130}), "crouch");
    AddTouchButton(canvas, "Reload", Around(kBottomRight, {500, 130}, {130, 130}), "reload");
    AddTouchButton(canvas, "Use", Around(kBottomRight, {640, 480}, {130, 130}), "steering_wheel");
    AddTouchButton(canvas, "Sprint", Around(kBottomLeft, {300, 560}, {130, 130}), "sprint");
    AddIcon(AddTouchPlate(canvas, "SwitchWeapon2", At(kBottomMiddle, {0, 40}, {180, 110})), "Icon", Fill(22),
            "grenade");
    AddPauseButton(canvas, "Pause", At(kTopLeft, {40, 40}, {96, 96}));
    AddBar(canvas, "Health", At(kTopMiddle, {0, 100}, {500, 22}), Theme::kTeam0).fillAmount = 0.65f;
    AddLabel(canvas, "Feed", TopBand(60, 30), "<color=#69C2EA>Ranger</color> 击杀 ZuzuzoRoz +100", kHudText);
    Image& ring = AddRing(canvas, "Capture", At(kMiddle, {0, 250}, {130, 130}), Theme::kTeam1);
    ring.fillAmount = 0.7f;
    AddIcon(ring, "Flag", Fill(34), "flag").Self().SetLocalEuler({0, 0, -12});
    AddCrosshair(canvas, "Crosshair").canvas->sortingOrder = 1;

    // Both fingers stay down through the picture: dragging something that is held does not lift
    // it.
    Do({"hold Joystick", "drag Joystick 60 90", "hold Fire1"});
    Shoot("touch");
    // The fingers are lifted before the mouse takes over. Whether the keys appear is left to the
    // eye, as Shoot checks clipping alone.
    Do({"release Joystick", "release Fire1", "mouse 0 0"});
    Shoot("keyboard");
}

} // namespace
} // namespace Drevolt
