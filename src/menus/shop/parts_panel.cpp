/*
 * Draws the pictures in a weapon's four slots and the bought badges on the part buttons, asking
 * WeaponParts what is owned and keeping no record itself.
 */
#include "menus/shop/parts_panel.h"

namespace Drevolt {

void partsPanel::ShowInSlot(const WeaponParts::Part& part) const {
    const bool empty = WeaponParts::IsNone(part);
    Image& image = *std::array{Parts1Img, Parts2Img, Parts3Img, Parts4Img}[part.slot];
    image.sprite = empty ? std::array{Parts1ImgNone, Parts2ImgNone, Parts3ImgNone, Parts4ImgNone}[part.slot]
                         : PartsSprite.find(part.name)->second;
    image.Self().Parent()->Find("Background")->Child(0).SetActive(!empty);
}

void partsPanel::ShowChildren(int first, bool shown) const {
    // Child 3 is the third slot's toggle, so a call with first 1 switches children 1, 2 and 3, and
    // one with 4 does nothing.
    constexpr int kLast = 3;
    for (int child = first; child <= kLast; ++child)
        Self().Child(child).SetActive(shown);
}

void UpdateCurSelectParts::UpdateParts(std::string_view WeaponName) const {
    for (const Button* button : PartsButton) {
        const bool bought = WeaponParts::IsBought(button->Self().name, WeaponName);
        button->Self().Find("PartsBuy")->SetActive(!bought);
        button->Self().Find("PartsEqiu")->SetActive(bought);
    }
}

} // namespace Drevolt
