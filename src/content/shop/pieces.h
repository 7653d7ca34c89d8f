// The pieces that the shop is put together from. Each enters what it builds in the screen and its shop.
#pragma once

#include "content/menu/menu_scene.h"
#include "engine/data/data.h"
#include "menus/shop/shop_screen.h"

namespace Drevolt::Shop {

inline constexpr float kPadding = 22; ///< inside a panel

/// A soft pool, brightest in its middle: what dark metal stands out against.
Image& AddGlow(Ui::Parent parent, std::string name, Ui::Place place, Color color);

/// Fills the shop's rows too.
void AddItemList(Ui::Parent panel, ShopScreen& screen, const Data& stock);
void AddPartLists(Ui::Parent panel, ShopScreen& screen, const Data& stock);
void AddPartSlots(Ui::Parent parent, Ui::Place place, WeaponShop& shop);
void AddStatistics(Ui::Parent panel, WeaponShop& shop);
void AddDescription(Ui::Parent panel, WeaponShop& shop);
void AddActions(Ui::Parent parent, Ui::Place place, ShopScreen& screen);
/// The models, on the stage that the gun camera films.
void AddShowroom(MenuScene& scene, WeaponShop& shop);
/// Has the menu's soldier hold the primary weapon of whichever set is shown.
void ArmFigure(MenuScene& scene);

} // namespace Drevolt::Shop
