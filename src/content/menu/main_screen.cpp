// The first screen: the player's card, the ways to his kit, and the ways into a battle.
#include "content/maps/maps.h"
#include "content/menu/menu_scene.h"
#include "core/flow/system_core.h"
#include "menus/menu_panels.h"
#include "menus/profile_panels.h"

namespace Drevolt {
using namespace Ui;
namespace {

constexpr float kColumnWidth = 500;

void AddPlayerCard(Object& screen, MainMenu& menu) {
    Image& card = AddPanel(screen, "PlayerCard", At(kTopLeft, Vec2{Theme::kMargin}, {kColumnWidth, 132}));
    auto& info = card.Self().Add<PlayerInfoPanel>();
    info.LevelIcon = AddPicture(card, "Badge", At(kMiddleLeft, {14, 0}, Vec2{104}));
    auto& name = AddGroup(card, "Name", Fill(132, 6, 20, 58)).Add<Button>();
    // One label plays two parts: the panel writes the player's name into it, and the button uses
    // it as its target, so a press shows on the text itself.
    name.target = info.PlayerName = AddLabel(name, "Text", Fill(0, 0, 44, 0), {}, kHeading.Sized(40));
    info.PlayerName->format.ellipsis = true;
    AddIcon(name, "Edit", At(kMiddleRight, {}, Vec2{34}), "edit", Theme::kDimText);
    menu.NameBtn = name;
    info.LevelText =
        AddLabel(card, "Level", At(kBottomLeft, {132, 16}, {90, 42}), {}, kHeading.Sized(32).Colored(Theme::kAccent));
    // The bar is 132 - 87 - 29 = 16 high and lies from 29 to 45 above the card's bottom. The
    // level's text lies from 16 to 58, so both are centred on 37, and the bar begins at 226, just
    // past the text's end at 132 + 90 = 222.
    info.PlayerExp = AddBar(card, "Experience", Fill(226, 87, 22, 29));
}

void AddTopButtons(Object& screen, MenuScene& scene, MenuUIPanel& panel) {
    panel.CoinText = AddCoinButton(screen, scene.menu);
    LayoutGroup& row = AddRow(screen, "Extras", At(kTopRight, {376, Theme::kMargin}, {700, Theme::kControlHeight}));
    row.alignment = kMiddleRight;
    Button& more = AddButton(row, "MoreGames", Sized(300, 0), Key("Battle/MoreGames"), Look::Card, "gift");
    CallsHost(more, MainMenu::MoreFunBtnClick);
    panel.MoreFunBtn = more.Self();
    // The caption is made from `kAdReward`, so the promised sum follows the constant.
    OnTap(AddButton(row, "CoinAd", Sized(176, 0), "+" + std::to_string(MainMenu::kAdReward), Look::Card, "video"),
          MainMenu::OnCoinMenuAdsClick);
}

// `name` is both the object's name and the end of the text key, so a new entry needs a text under
// "Menu/" with the same name.
Button& AddEntry(Parent column, const std::string& name, const char* icon) {
    Button& button = AddBlankButton(column, name, Sized(0, 104));
    button.target->color = Theme::kPanel.WithAlpha(0.86f);
    AddIcon(button, "Icon", At(kMiddleLeft, {26, 0}, Vec2{54}), icon, Theme::kAccent);
    AddLabel(button, "Text", Fill(104, 0, 60, 0), Key("Menu/" + name), kHeading.Sized(42));
    AddIcon(button, "Arrow", At(kMiddleRight, {22, 0}, Vec2{30}), "chevron_right", Theme::kDimText);
    return button;
}

void AddEntries(Object& screen, const MenuScene& scene) {
    // Four entries of 104 take 416 of the 464, which leaves 48 for the three gaps. A fifth entry
    // needs a taller column.
    LayoutGroup& column = AddColumn(screen, "Entries", At(kBottomLeft, Vec2{Theme::kMargin}, {kColumnWidth, 464}));
    // The handlers in this function hold a copy of the scene, taken now. The loadout, the skin
    // screen and the two dialogs must be set in it already; a pointer filled in later would not
    // reach the copy.
    OnTap(AddEntry(column, "Loadout", "ammo"), [&screen, scene] {
        SwitchScreens(screen, scene.loadout->Self());
        scene.menu.menuRun->RoleHalfShow();
    });
    OnTap(AddEntry(column, "Skins", "helmet"), [&screen, scene] {
        SwitchScreens(screen, *scene.skinScreen);
        // The loadout screen stays shut on this way, so its panel is told to load the sets by a
        // direct call, before the view moves to the figure.
        scene.loadout->LoadSets();
        scene.menu.menuRun->RoleShow();
    });
    OnTap(AddEntry(column, "Profile", "chart"), [scene] { scene.profileDialog->SetActive(true); });
    OnTap(AddEntry(column, "Settings", "gear"), [scene] { scene.settingsDialog->SetActive(true); });
}

void AddLogo(Object& screen) {
    // Both anchors are the same point at the left edge, at 0.62 of the screen's height, so the
    // logo moves with the height of the screen but keeps its size of 620 by 190.
    Object& logo = AddGroup(screen, "Logo", {{0, 0.62f}, {0, 0.62f}, kMiddleLeft, {Theme::kMargin, 20}, {620, 190}});
    AddLabel(logo, "Name", TopBand(160), "DREVOLT", kTitle.Sized(142)).shadowColor = kBlack.WithAlpha(0.45f);
    AddBox(logo, "Rule", At(kBottomLeft, {6, 26}, {kColumnWidth + 60, 8}), Theme::kAccent).rightTint =
        kWhite.WithAlpha(0);
}

// Skips the mode and map screens. The mode is set before the start, since the start takes no
// arguments and works with what has been chosen. The picture is that of the first map in
// `kMapNames`.
void AddQuickStart(Parent column, MainMenu& menu) {
    Button& card = AddBlankButton(column, "QuickStart", Sized(0, 230));
    AddCoverPicture(card, "Map", Fill(5), MapPreview(kMapNames.front()));
    AddCaptionPlate(card, BottomBand(102, 5, 5));
    AddLabel(card, "Text", BottomBand(54, 50, 24), Key("Menu/QuickStart"), kHeading);
    AddLabel(card, "Note", BottomBand(36, 16, 24), Key("Menu/QuickStartInfo"), kNote.Colored(Theme::kText));
    OnTap(card, [&menu] {
        menu.SetCaptureFlagMode();
        MenuUIPanel::StartGameBtn();
    });
}

void AddWaysToPlay(Object& screen, const MenuScene& scene) {
    MainMenu& menu = scene.menu;
    LayoutGroup& column = AddColumn(screen, "Ways", At(kBottomRight, Vec2{Theme::kMargin}, {kColumnWidth, 600}));
    // The three rows need 230 + 84 + 164 = 478 of the 600, so they are pushed to the bottom and
    // the spare room stays above them.
    column.alignment = kBottomLeft;
    AddQuickStart(column, menu);

    const Refs<Toggle> tabs = AddTabs(column, "Network", Sized(0, 84), {Key("Menu/Offline"), Key("Menu/Online")});
    // The stored choice is set before the handler is subscribed, so that showing it does not count
    // as the player changing it. Listening to the Online tab is enough: choosing Offline arrives
    // as `online` = false.
    tabs[1]->SetOn(SystemCore::instance->onlineMode);
    tabs[1]->changed.Subscribe(&menu, [&menu](bool online) { menu.SetOnline(online); });

    Button& play = AddBlankButton(column, "Play", Sized(0, 164), Look::Primary);
    AddIcon(play, "Icon", At(kMiddleLeft, {48, 0}, Vec2{84}), "play", Theme::kOnAccent);
    AddLabel(play, "Text", Fill(140, 0, 40, 0), Key("Menu/Play"),
             kTitle.Sized(92).Aligned(kMiddle).Colored(Theme::kOnAccent));
    OnTap(play, [&screen, scene] { SwitchScreens(screen, *scene.modeScreen); });
}

} // namespace

// Comes after the other screens and the dialogs: it searches the mode screen at once, and its
// handlers copy the scene with whatever it holds by now. This is the first screen, so it is
// switched on here.
void AddMainScreen(MenuScene& scene) {
    Object& screen = AddScreen(scene.screens, "MainScreen");
    screen.SetActive(true);
    scene.menu.MenuPanel = screen;
    AddBox(screen, "Shade", LeftBand(900), Theme::kWell.WithAlpha(0.72f)).rightTint = kWhite.WithAlpha(0);
    auto& panel = screen.Add<MenuUIPanel>();
    // The card is found by the name that it has in the table of modes on the mode screen; the two
    // have to be renamed together.
    panel.DIYMode = scene.modeScreen->FindDeep("CustomBattle");
    AddLogo(screen);
    AddPlayerCard(screen, scene.menu);
    AddTopButtons(screen, scene, panel);
    AddEntries(screen, scene);
    AddWaysToPlay(screen, scene);
}

} // namespace Drevolt
