// The dialogs that open over the menu's screens.
#include "content/menu/menu_scene.h"
#include "content/player/player.h"
#include "engine/input/input.h"
#include "menus/menu_panels.h"
#include "menus/names/name_setting.h"
#include "menus/profile_panels.h"
#include "player/global_settings_manager.h"
#include "player/hud/control_layout.h"

namespace Drevolt {
using namespace Ui;
namespace {

// The lower end stays above zero, so the slider cannot bring the sensitivity down to nothing.
constexpr Vec2 kSensitivityRange{0.05f, 1};

// `AddPopup` hands back the dialog's panel, whose parent is the whole screen. That parent is what
// gets switched on and off, so it is what the scene and the menu keep.
Object& ScreenOf(const Image& dialog) { return *dialog.Self().Parent(); }
// The body reaches down to the bottom margin, where the 104 units of `FootOfDialog` lie too. A
// dialog that uses both must keep its rows short enough to end above the foot.
Place BodyOfDialog() { return Fill(Theme::kMargin, kDialogHeader + 12, Theme::kMargin, Theme::kMargin); }
Place FootOfDialog() { return BottomBand(104, Theme::kMargin, Theme::kMargin); }

void AddPlayerSummary(Parent rows) {
    Object& summary = AddGroup(rows, "Summary", Sized(0, 190));
    auto& info = summary.Add<PlayerInfoPanel>();
    info.LevelIcon = AddPicture(summary, "Badge", LeftBand(190));
    // The group is 190 - 10 - 20 = 160 high. The name takes the top 76, down to 84 above the
    // bottom; the rank lies from 32 to 82 and the bar from 0 to 20, so they just clear one
    // another. The level shares the rank's line, set to the right.
    Object& lines = AddGroup(summary, "Lines", Fill(220, 10, 0, 20));
    info.PlayerName = AddLabel(lines, "PlayerName", TopBand(76), {}, kTitle);
    info.PlayerName->format.ellipsis = true;
    info.levelName = AddLabel(lines, "Rank", BottomBand(50, 32), {}, kBody.Colored(Theme::kDimText));
    info.LevelText =
        AddLabel(lines, "Level", BottomBand(56, 30), {}, kHeading.Colored(Theme::kAccent).Aligned(kMiddleRight));
    info.PlayerExp = AddBar(lines, "Experience", BottomBand(20));
}

// `name` is also the end of the caption's text key: "Wins" shows the text of "Menu/Wins". The
// label that comes back is the empty value, left for the statistics panel to fill.
Label& AddCount(Parent row, const std::string& name, const char* icon) {
    Image& tile = AddCard(row, name, Flexible());
    AddIcon(tile, "Icon", At(kTopMiddle, {0, 16}, Vec2{44}), icon, Theme::kAccent);
    AddLabel(tile, "Caption", BottomBand(40, 12, 10), Key("Menu/" + name), kNote.Aligned(kMiddle));
    return AddLabel(tile, "Value", Fill(10, 62, 10, 50), {}, kTitle.Aligned(kMiddle));
}

// These cards have no caption, so the text put into the value is all that the player reads on
// them.
Label& AddRatio(Parent row, const std::string& name) {
    return AddLabel(AddCard(row, name, Flexible()), "Value", Fill(10), {}, kHeading.Aligned(kMiddle));
}

Object& AddProfile(MenuScene& scene) {
    Image& dialog = AddPopup(scene.dialogs, "ProfileDialog", {1160, 830}, Key("Menu/Profile"));
    LayoutGroup& rows = AddColumn(dialog, "Rows", BodyOfDialog());
    AddPlayerSummary(rows);
    AddLabel(rows, "Mode", Sized(0, 56), Key("Menu/CaptureFlagRecord"), kHeading.Sized(36));
    auto& record = rows.Self().Add<StatisticPanel>();
    LayoutGroup& counts = AddRow(rows, "Counts", Sized(0, 204));
    record.times1 = AddCount(counts, "Matches", "flag");
    record.Vtimes1 = AddCount(counts, "Wins", "trophy");
    record.kills1 = AddCount(counts, "Kills", "target");
    record.deaths1 = AddCount(counts, "Deaths", "skull");
    LayoutGroup& ratios = AddRow(rows, "Ratios", Flexible());
    record.WD1 = AddRatio(ratios, "WinRate");
    record.KD1 = AddRatio(ratios, "KillRate");
    return ScreenOf(dialog);
}

Object& AddSettings(MenuScene& scene) {
    Image& dialog = AddPopup(scene.dialogs, "SettingsDialog", {960, 660}, Key("Menu/Settings"));
    dialog.Self().Add<GameSetPanel>();
    // The popup comes with its own Close button, found here by name. The settings are saved before
    // the panel's way back is taken, so leaving through Close keeps what was changed.
    OnTap(*dialog.Self().Find("Close")->Get<Button>(), [] {
        GlobalSettingsManager::SaveSetting();
        GameSetPanel::BackBtnMenu();
    });
    LayoutGroup& rows = AddColumn(dialog, "Rows", BodyOfDialog(), 12);
    auto& controls = rows.Self().Add<SettingsControls>();
    const SliderRow sensitivity = AddSliderRow(rows, "Sensitivity", Key("Battle/Sensitivity"), kSensitivityRange);
    controls.sensitivity = sensitivity.slider;
    controls.sensitivityValue = sensitivity.value;
    controls.autoFire = AddSwitch(rows, "AutoFire", Sized(0, 96), Key("Battle/AutoFire"));
    controls.autoReload = AddSwitch(rows, "AutoReload", Sized(0, 96), Key("Battle/AutoReload"));

    MainMenu& menu = scene.menu;
    // The layout panel is a sibling of this dialog under `scene.dialogs`, not a part of it. The
    // tap reads `menu.LayOutPanel` when it happens, through a reference to the menu itself, which
    // therefore has to outlive the button.
    menu.LayOutPanel = AddButtonLayoutPanel(scene.dialogs);
    LayoutGroup& actions = AddRow(dialog, "Actions", FootOfDialog());
    OnTap(AddButton(actions, "Controls", Flexible(), Key("Menu/ControlLayout"), Look::Plain, "move"),
          [&menu] { menu.LayOutPanel->Self().SetActive(true); });
    CallsHost(AddButton(actions, "Privacy", Flexible(), Key("Menu/Privacy"), Look::Plain, "shield"),
              MainMenu::showYinsiDialog);
    return ScreenOf(dialog);
}

void AddCoinShop(MenuScene& scene) {
    Image& dialog = AddPopup(scene.dialogs, "CoinDialog", {820, 640}, Key("Menu/Coins"));
    // The shop component sits on the screen, not on the panel inside it, while the label and the
    // button that it is given belong to the panel.
    auto& shop = ScreenOf(dialog).Add<CoinShop>();
    scene.menu.coinShop = shop;
    AddIcon(dialog, "Coin", At(kTopMiddle, {0, 144}, Vec2{140}), "coin", kWhite);
    shop.CoinText = AddLabel(dialog, "Balance", TopBand(80, 286, Theme::kMargin), {}, kTitle.Aligned(kMiddle));
    AddLabel(dialog, "Info", TopBand(100, 376, 60), Key("Menu/CoinsInfo"), kParagraph.Aligned(kMiddle));
    shop.GetFreeCoin = AddButton(dialog, "FreeCoins", FootOfDialog(), Key("Menu/FreeCoins"), Look::Primary, "video");
}

namespace {

/// The hint turns to the warning colour and fades back, so that a refused letter is seen to be refused.
void FlashWarning(Label& hint) {
    constexpr float kFlashTime = 1.5f; // s
    // At t = 0 the hint takes the accent colour at once, and at t = 1 it is back at the note's own
    // colour. Unscaled time lets the fade run even where the game's clock is slowed or stopped.
    Tween::To(&hint, 0.0f, 1.0f, kFlashTime, [&hint](float t) { hint.color = Lerp(Theme::kAccent, kNote.color, t); })
        .Unscaled();
}

} // namespace

void AddNameEntry(MenuScene& scene) {
    Image& dialog = AddPopup(scene.dialogs, "NameDialog", {860, 500}, {});
    Object& screen = ScreenOf(dialog);
    // Both titles lie in the same place, so one of them has to be hidden whenever the dialog
    // shows. Each is moved to the front of the children in turn, which leaves Welcome as child 0
    // and Rename as child 1.
    for (const char* title : {"Rename", "Welcome"})
        AddLabel(dialog, title, Fill(Theme::kMargin, 4, 120, 388), Key(std::string("Menu/") + title), kHeading)
            .Self()
            .SetSiblingIndex(0);
    InputField& field = AddInputField(dialog, "NameField", TopBand(104, 150, Theme::kMargin), Key("Menu/YourName"));
    field.validator = std::make_unique<NameCharValidator>();
    Label& hint = AddLabel(dialog, "Hint", TopBand(50, 264, Theme::kMargin), Key("Menu/NameHint"), kNote);
    field.refused.Subscribe(&hint, [&hint] { FlashWarning(hint); });
    Button& confirm = AddButton(dialog, "ConfirmName", FootOfDialog(), Key("Menu/Confirm"), Look::Primary);
    confirm.shortcut = "Return"; // the first Return ends the editing, the next one confirms
    // This tap does no more than close the screen. The same button and the field are handed to
    // `NameSetting` below, so the name itself is not dealt with here.
    OnTap(confirm, [&screen] { screen.SetActive(false); });
    field.changed.Subscribe(&confirm, [&confirm](const std::string& text) {
        // A name needs at least one character that is not a space: an empty text or "   " finds
        // none and blocks the button, while " a" finds one at index 1 and frees it.
        confirm.interactable = text.find_first_not_of(' ') != text.npos;
    });

    auto& setting = dialog.Self().Add<NameSetting>();
    setting.button = confirm;
    setting.mP_InputField = field;
    scene.menu.SetNamePanel = screen;
    scene.menu.NameInput = field.Self();
}

// Holds references to widgets that live in the dialog's tree; it owns nothing and is needed just
// long enough to hand them to the panel.
struct Rank {
    Image& badge;
    Label &level, &name;
};

// `x` is the column's offset from the middle. With 420 wide columns at -260 and 260, they end at
// -50 and begin at 50, which leaves 100 for the arrow between them. Badges are centred 140 below
// the top, so a small and a large one stand on one line; the 280 one fills exactly the 280 units
// above the level's band.
Rank AddRank(Parent dialog, const char* name, float x, float badgeSize, Color ink) {
    Object& column = AddGroup(dialog, name, At(kMiddle, {x, 10}, {420, 420}));
    // The order must match the members of `Rank`: badge, level, name. The two labels have the same
    // type, so swapping them would still compile and put each text in the other's place. Braces
    // also fix the order in which the children are added.
    return {AddPicture(column, "Badge", Around(kTopMiddle, {0, 140}, Vec2{badgeSize})),
            AddLabel(column, "Level", BottomBand(84, 56), {}, kTitle.Aligned(kMiddle).Colored(ink)),
            AddLabel(column, "Rank", BottomBand(54, 4), {}, kHeading.Sized(38).Aligned(kMiddle).Colored(ink))};
}

void AddLevelUp(MenuScene& scene) {
    Object& screen = AddScreen(scene.dialogs, "LevelUpDialog");
    AddBackdrop(screen, "Backdrop");
    Image& dialog = AddPanel(screen, "Dialog", Centered({1060, 780}));
    // The panel's colour is made fully opaque, so nothing behind the dialog shows through it.
    dialog.color.a = 1;
    AddLabel(dialog, "Title", TopBand(110, 34, Theme::kMargin), Key("Menu/LevelUp"),
             kTitle.Sized(84).Aligned(kMiddle).Colored(Theme::kAccent));
    const Rank before = AddRank(dialog, "Before", -260, 180, Theme::kDimText);
    const Rank after = AddRank(dialog, "After", 260, 280, Theme::kText);
    AddIcon(dialog, "Arrow", At(kMiddle, {-20, 80}, Vec2{84}), "arrow_right", Theme::kAccent);

    auto& panel = screen.Add<LevelUpPanel>();
    panel.curLevelIcon = before.badge;
    panel.curLevel = before.level;
    panel.curLevelName = before.name;
    panel.nextLevelIcon = after.badge;
    panel.nextLevel = after.level;
    panel.nextLevelName = after.name;
    panel.button = AddButton(dialog, "Continue", FootOfDialog(), Key("Menu/Continue"), Look::Primary);
    // The back key presses Continue, so both ways out run through the one button that the panel
    // knows.
    panel.button->shortcut = Input::kBackKey;
    scene.menu.levelUpPanel = panel;
}

void AddStoreLogin(MenuScene& scene) {
    Image& dialog = AddPopup(scene.dialogs, "LoginDialog", {820, 420}, Key("Menu/StoreAccount"));
    AddLabel(dialog, "Info", TopBand(110, 140, Theme::kMargin), Key("Menu/StoreAccountInfo"), kParagraph);
    OnTap(AddButton(dialog, "SignIn", FootOfDialog(), Key("Menu/SignIn"), Look::Primary), MainMenu::TolvLoginUiBtn);
    scene.menu.TolvLoginUI = ScreenOf(dialog);
}

} // namespace

// The profile and settings screens are stored in the scene, and `AddMainScreen` copies the scene
// into its tap handlers. The dialogs must therefore be built before the main screen.
void AddDialogs(MenuScene& scene) {
    scene.profileDialog = AddProfile(scene);
    scene.settingsDialog = AddSettings(scene);
    AddCoinShop(scene);
    AddNameEntry(scene);
    AddLevelUp(scene);
    AddStoreLogin(scene);
}

} // namespace Drevolt
