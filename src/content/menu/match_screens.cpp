// Setting up a match: the choice of a mode, then of a map and the options.
#include "content/maps/maps.h"
#include "content/menu/menu_scene.h"
#include "core/flow/system_core.h"
#include "menus/menu_panels.h"

namespace Drevolt {
using namespace Ui;
namespace {

// One row of the table behind the mode cards. `name` is the card's object name and also its text
// key: "LoneWolf" gives "Menu/LoneWolf" for the title and "Menu/LoneWolfInfo" for the description.
// `choose` is the menu's method that a tap calls.
struct ModeCard {
    const char* name;
    const char* icon;
    Color color;
    int skin;
    const char* weapon;
    void (MainMenu::*choose)();
};

// The cards appear in this order. CaptureFlag must stay first, because `AddModeScreen` passes the
// row's child 0 on as the flag mode's card. "CustomBattle" is also looked up by name from the main
// screen.
constexpr ModeCard kModes[] = {
    {"CaptureFlag", "flag", Color::Hex(0xF2B63C), 0, "SCAR", &MainMenu::SetCaptureFlagMode},
    {"DeathRace", "skull", Color::Hex(0xE8603F), 16, "M249", &MainMenu::SetDeathRaceMode},
    {"LoneWolf", "target", Color::Hex(0x9FC4DC), 11, "SVD", &MainMenu::SetLoneWolfMode},
    {"CustomBattle", "wrench", Color::Hex(0x7CC46A), 12, "MGL", &MainMenu::SetCustomBattles}};

constexpr float kFewestBots = 2, kMostBots = 64, kDefaultBots = 32;
constexpr float kLeastEnemyShare = 0.3f, kMostEnemyShare = 0.9f; ///< even two bots leave one enemy
constexpr int kVictoryScoreDigits = 5;
constexpr float kOptionsWidth = 600, kStartHeight = 140, kMapListHeight = 200;

Button& AddModeCard(Parent row, const ModeCard& mode) {
    const std::string key = std::string("Menu/") + mode.name;
    Button& card = AddBlankButton(row, mode.name, Flexible());
    card.target->color = Theme::kPanel.WithAlpha(0.97f);
    // The art ends 290 above the card's bottom. Below it the title takes 200 to 270 and the
    // description 18 to 194, while the coloured rule from 286 to 292 covers the art's lower edge.
    Image& art = AddBox(card, "Art", Fill(8, 8, 8, 290), mode.color, 8);
    art.bottomTint = {0.32f, 0.3f, 0.36f};
    // The clipping is needed for the soldier: four cards in 1840 with three gaps of 24 are 442
    // wide each, which leaves 426 for the art, and his picture is 470 wide. It would stick out by
    // 22 on either side.
    art.Self().Add<ClipRect>();
    AddIcon(art, "Emblem", At(kTopMiddle, {0, 10}, Vec2{400}), mode.icon, kWhite.WithAlpha(0.2f));
    AddPicture(art, "Soldier", At(kBottomMiddle, {}, Vec2{470}), ArmedSoldierPicture(mode.skin, mode.weapon));
    AddBox(card, "Rule", BottomBand(6, 286, 8), mode.color);
    AddLabel(card, "Text", BottomBand(70, 200, 26), Key(key), kHeading.Sized(48));
    AddLabel(card, "Info", BottomBand(176, 18, 26), Key(key + "Info"), kParagraph);
    return card;
}

void AddModeScreen(MenuScene& scene) {
    Object& screen = AddScreen(scene.screens, "ModeScreen");
    // Stored before the cards are made, because their handlers copy the scene and need this
    // pointer to leave the screen.
    scene.modeScreen = screen;
    screen.Add<ModeUIPanel>();
    AddBackdrop(screen, "Backdrop");
    OnTap(AddHeader(screen, Key("Menu/ChooseMode")), [&screen, &menu = scene.menu] {
        ModeUIPanel::BackBtnMenu();
        SwitchScreens(screen, *menu.MenuPanel);
    });

    LayoutGroup& row = AddRow(screen, "Modes", At(kMiddle, {0, -50}, {1840, 800}), 24);
    // `mode` may be held by reference, as it names an entry of `kModes`, which lives as long as
    // the program. The scene is copied, so `mapScreen` must be set by now.
    for (const ModeCard& mode : kModes)
        OnTap(AddModeCard(row, mode), [scene, &mode] {
            (scene.menu.*mode.choose)();
            // The picture is searched for at the tap, not now: `AddMapScreen` makes it after these
            // cards. It then shows the same soldier as the chosen card, under the same cache name.
            scene.mapScreen->FindDeep("ModePicture")->Get<Image>()->sprite =
                ArmedSoldierPicture(mode.skin, mode.weapon);
            SwitchScreens(*scene.modeScreen, *scene.mapScreen);
        });
    row.Self().Add<SelectModeUI>().FlagCaptainMode = row.Self().Child(0);
}

// Must be called once for each index, counting up from 0. Sprites, keys and highlights are
// appended, and `SelectMapUpdateUI` is given the index, so a skipped or repeated call would shift
// them against it.
void AddMapButton(Parent list, MapSelectUIPanel& panel, MainMenu& menu, int index) {
    const std::string map = kMapNames.at(index);
    panel.MapSprites.push_back(MapPreview(map));
    panel.MapLocalKey.push_back("Menu/Map/" + map);

    Button& button = AddBlankButton(list, map, Flexible());
    AddCoverPicture(button, "Map", Fill(4), panel.MapSprites.back());
    AddCaptionPlate(button, BottomBand(60, 4, 4));
    AddLabel(button, "Text", BottomBand(52, 8, 20), Key(panel.MapLocalKey.back() + "Name"), kHeading.Sized(36));
    panel.mapHighlights.push_back(AddHighlight(button, "Highlight").Self());
    // The map's name is copied into the handler because the local string is gone when the tap
    // comes. The menu learns of the choice before the panel shows it.
    OnTap(button, [&panel, &menu, map, index] {
        menu.SelectMap(map);
        panel.SelectMapUpdateUI(index);
    });
}

void AddMaps(Parent area, MapSelectUIPanel& panel, MainMenu& menu) {
    Image& preview = AddPanel(area, "Preview", Fill(0, 0, 0, kMapListHeight + 20));
    panel.MapImg = AddCoverPicture(preview, "Map", Fill(8));
    AddCaptionPlate(preview, BottomBand(156, 8, 8));
    panel.MapName = AddLabel(preview, "MapName", BottomBand(78, 84, Theme::kMargin), {}, kTitle);
    panel.MapInfo =
        AddLabel(preview, "MapInfo", BottomBand(72, 12, Theme::kMargin), {}, kParagraph.Colored(Theme::kText));
    // Both rows lie in the same band at the bottom, so one of them has to be hidden while the
    // other is shown.
    panel.BigMap = AddRow(area, "LargeMaps", BottomBand(kMapListHeight), 20).Self();
    panel.SmallMap = AddRow(area, "SmallMaps", BottomBand(kMapListHeight), 20).Self();
    // The first `kLargeMaps` names go to the row of large maps and the rest to the small ones, so
    // `kMapNames` must list the large maps first.
    for (int index = 0; index < std::ssize(kMapNames); ++index)
        AddMapButton(index < kLargeMaps ? *panel.BigMap : *panel.SmallMap, panel, menu, index);
}

void AddOptions(Parent box, MainMenu& menu) {
    auto& options = box.object.Add<MatchOptionsPanel>();
    LayoutGroup& rows = AddColumn(box, "Rows", Fill(32, 20, 32, 2), 8);
    options.modeName = AddLabel(rows, "Mode", Sized(0, 72), {}, kHeading.Colored(Theme::kAccent));
    options.rules = AddLabel(rows, "Rules", Sized(0, 130), {}, kParagraph);

    const SliderRow soldiers = AddSliderRow(rows, "Soldiers", Key("Menu/Soldiers"), {kFewestBots, kMostBots});
    // Set before the value, so that the slider already counts in whole soldiers when it gets its
    // default.
    soldiers.slider.wholeNumbers = true;
    soldiers.slider.SetValue(kDefaultBots);
    menu.numberActorsInput = soldiers.slider;
    options.soldierCount = soldiers.value;

    const SliderRow balance = AddSliderRow(rows, "Balance", Key("Menu/Balance"), {kLeastEnemyShare, kMostEnemyShare});
    balance.slider.SetValue(MatchOptionsPanel::kEvenBalance);
    menu.botBalanceSlider = balance.slider;
    options.teamSizes = balance.value;

    Object& score = AddGroup(rows, "VictoryScoreRow", Sized(0, 88));
    AddLabel(score, "Caption", Fill(0, 0, 190, 0), Key("Menu/VictoryScore"));
    InputField& field = AddInputField(score, "VictoryScore", RightBand(170, 0, 6));
    field.digitsOnly = true;
    // Digits alone, and five of them, keep the score between 0 and 99999.
    field.maxLength = kVictoryScoreDigits;
    field.SetText(std::to_string(SystemCore::kDefaultLead));
    menu.victoryScoreInput = field;

    menu.assaultModeToggle = AddSwitch(rows, "Assault", Sized(0, 88), Key("Menu/AssaultMode"));
    menu.nightModeToggle = AddSwitch(rows, "Night", Sized(0, 88), Key("Menu/Night"));
    // The name matters: the mode cards look for "ModePicture" to put their soldier into it. The
    // picture is flexible, so it takes whatever height the fixed rows leave.
    options.forSmallBattles = {AddPicture(rows, "ModePicture", Flexible()).Self()};
    options.forLargeBattles = {soldiers.row, score};
    // A row can stand in more than one list: the balance is tied to custom battles and to offline
    // play as well. Moving a row from one list to another therefore means checking all four.
    options.forCustomBattles = {balance.row, menu.assaultModeToggle->Self()};
    options.offlineOnly = {balance.row, menu.nightModeToggle->Self()};
}

void AddMapScreen(MenuScene& scene) {
    MainMenu& menu = scene.menu;
    Object& screen = *scene.mapScreen;
    auto& panel = screen.Add<MapSelectUIPanel>();
    AddBackdrop(screen, "Backdrop");
    OnTap(AddHeader(screen, Key("Menu/ChooseMap")), [scene] {
        // Going back first leaves the map panel and drops the match options, and changes the
        // screen last.
        MapSelectUIPanel::BackBtnMenu();
        MatchOptionsPanel::Abandon();
        SwitchScreens(*scene.mapScreen, *scene.modeScreen);
    });
    panel.CoinText = AddCoinButton(screen, menu);

    Object& body = AddGroup(screen, "Body",
                            {kMiddleLeft, kMiddleRight, kMiddle, {0, -kBodyDrop}, {-2 * Theme::kMargin, kBodyHeight}});
    // The maps stop 600 + 24 short of the right edge, which leaves a gap of 24 beside the options.
    // In the same way the options end 140 + 20 above the bottom, 20 over the start button.
    AddMaps(AddGroup(body, "Maps", Fill(0, 0, kOptionsWidth + 24, 0)), panel, menu);
    Object& side = AddGroup(body, "Side", RightBand(kOptionsWidth));
    AddOptions(AddPanel(side, "Options", Fill(0, 0, 0, kStartHeight + 20)), menu);
    Button& start = AddButton(side, "Start", BottomBand(kStartHeight), Key("Menu/Start"), Look::Primary);
    start.Self().GetInTree<Label>()->format.size = Theme::kTitleSize;
    OnTap(start, [&menu] { menu.StartSelevtLevel(); });
}

} // namespace

void AddMatchScreens(MenuScene& scene) {
    // The empty map screen is made first, because the mode cards copy the scene and need its
    // pointer. It is filled last, when the mode screen that its way back leads to exists.
    scene.mapScreen = AddScreen(scene.screens, "MapScreen");
    AddModeScreen(scene);
    AddMapScreen(scene);
}

} // namespace Drevolt
