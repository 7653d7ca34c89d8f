// The builders of the menu scene, and the widgets that its screens share. docs/menu.md has the map of the screens.
#pragma once

#include "content/ui/kit.h"
#include "menus/loadout/pre_war_panel.h"
#include "menus/main_menu.h"
#include "menus/presentation.h"

namespace Drevolt {

/// What the builders share. Each fills in what it makes.
struct MenuScene {
    MainMenu& menu;
    Object& screens; ///< one child is shown at a time
    Object& dialogs; ///< over the screens

    Ref<Object> figure{};      ///< the posed soldier, with his animator
    Ref<Object> weaponStage{}; ///< inactive; `GunCamera` looks along +z at its origin, and sees only its layer
    Ref<Object> modeScreen{}, mapScreen{}, skinScreen{}, profileDialog{}, settingsDialog{};
    Ref<PreWarPanel> loadout{};
};

void AddBackdropScenery(MenuScene& scene);
void AddMainScreen(MenuScene& scene); ///< after the screens and dialogs that it leads to
void AddPromotion(MenuScene& scene);  ///< after the main screen
void AddMatchScreens(MenuScene& scene);
void AddLoadoutScreen(MenuScene& scene);
void AddSkinScreen(MenuScene& scene); ///< after the loadout screen
void AddWeaponShop(MenuScene& scene); ///< likewise
void AddDialogs(MenuScene& scene);
/// The toast, the status of a start and the cover, over everything else.
void AddNotices(MenuScene& scene);

/// A soldier in one of the skins, standing on the origin of `model` with a weapon in his hand.
void AddArmedSoldier(Object& model, int skin, std::string_view weapon);
/// The same from the knees up.
Sprite ArmedSoldierPicture(int skin, const std::string& weapon);

namespace Ui {

inline constexpr float kHeaderHeight = 168; ///< the room that a screen leaves for its header
// What lies under the header keeps its height on a taller screen, and its middle this far below the screen's.
inline constexpr float kBodyHeight = 872, kBodyDrop = 64;

/// A hidden child that fills its parent and fades in whenever it is shown.
Object& AddScreen(Parent parent, std::string name);
/// A "Title" and a "Back" button, which is returned.
Button& AddHeader(Parent screen, Caption title);
/// The balance, at the top right; a tap opens the coin panel. Returns its label.
Label& AddCoinButton(Parent screen, MainMenu& menu);
/// A dialog on a hidden screen of its own, which is its parent, with a "Close" button.
Image& AddPopup(Parent parent, std::string name, Vec2 size, Caption title);
/// A picture that fills its place without being stretched; what stands out is cut off.
Image& AddCoverPicture(Parent parent, std::string name, Place place, Sprite sprite = {});
/// Darkens part of a picture, so that text can stand on it.
void AddCaptionPlate(Parent parent, Place place);
/// Leaves a screen for the main one, and moves the camera back.
void ReturnToMain(Object& screen, MainMenu& menu);

inline void OnTap(Button& button, std::function<void()> action) {
    button.clicked.Subscribe(&button, std::move(action));
}
inline void SwitchScreens(Object& from, Object& to) {
    from.SetActive(false);
    to.SetActive(true);
}

} // namespace Ui
} // namespace Drevolt
