/*
 * Builds the menu's object tree under one canvas, then passes a single MenuScene through the
 * builders. The order matters: the skin screen dereferences the loadout stored before it, and the
 * promotion dereferences the menu's MenuPanel.
 */
#include "content/menu/menu_scene.h"

#include "content/scenes/scenes.h"
#include "engine/data/assets.h"
#include "menus/names/word_filter.h"

namespace Drevolt {
using namespace Ui;

void BuildMenuScene() {
    Object& root = Object::Create("Menu");
    MakeCanvas(root);
    auto& menu = root.Add<MainMenu>();
    root.Add<SensitiveWordsManager>().SensitiveWordsList = Assets::Text("menu/banned_words.txt");
    menu.rawImage = AddCoverPicture(root, "View", Fill());

    MenuScene scene{menu, AddGroup(root, "Screens"), AddGroup(root, "Dialogs")};
    AddBackdropScenery(scene);
    AddMatchScreens(scene);
    AddLoadoutScreen(scene);
    AddSkinScreen(scene);
    AddWeaponShop(scene);
    AddDialogs(scene);
    AddMainScreen(scene);
    AddPromotion(scene);
    AddNotices(scene);
}

} // namespace Drevolt
