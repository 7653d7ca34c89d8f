// Finding one's way about the weapon shop: a tab for each slot of the loadout set, with the shelves that suit it; the
// bars or the description; and the parts, which are open for as long as one of their slots is.
#pragma once

#include "menus/shop/item_scroll_view.h"
#include "menus/shop/weapon_shop.h"

namespace Drevolt {

class ShopScreen : public Component {
public:
    /// Items of one kind under a heading.
    struct Shelf {
        std::string caption; ///< a text's key
        int slot = 0;        ///< the first gear slot stands for all three
        Ref<Object> heading, grid;
        std::vector<int> items;
    };

    Ref<WeaponShop> shop;
    Ref<ItemScrollView> list;
    std::vector<Shelf> shelves;
    Refs<Toggle> slotTabs;
    Ref<Toggle> descriptionToggle;
    Ref<Label> itemName, itemKind;
    Ref<Label> partInfo; ///< describes the parts that `WeaponShop::BulletInfo` does not
    Refs<Object> forWeapons, forParts;

    /// Shows the shop in place of the loadout panel, on the item that the selected set has in that slot.
    void Open(int slot);
    /// Out of the parts, back to the list on the same item, or else out of the shop.
    void Back();
    /// Goes on to the next usable weapon of the tab, or with -1 back, and leaves the parts open.
    void StepWeapon(int step);
    void FitPart();

private:
    void OnCreate() override;
    void ShowSlot(int slot);
    void HideCrowdedOutTab() const;
    void ShowPartsOf(int index);
    void Refresh();
    void ShowPartOffer() const;
    const Shelf& ShelfOf(int index) const;
    /// `kSlots` while the parts are closed.
    WeaponParts::Slot OpenPartSlot() const;
};

} // namespace Drevolt
