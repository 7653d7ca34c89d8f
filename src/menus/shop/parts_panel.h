// The shop's controls for parts: the pictures of the four slots, and the badges on the parts' buttons.
#pragma once

#include <map>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "menus/shop/weapon_parts.h"

namespace Drevolt {

/// Its first child is decoration, which a locked weapon hides for good; the slots' toggles follow.
class partsPanel : public Component {
public:
    static inline Ref<partsPanel> instance;

    /// Beside each lies a "Background", whose first child marks the slot as filled.
    Ref<Image> Parts1Img, Parts2Img, Parts3Img, Parts4Img;
    Sprite Parts1ImgNone, Parts2ImgNone, Parts3ImgNone, Parts4ImgNone;
    std::map<std::string, Sprite, std::less<>> PartsSprite;

    void ShowInSlot(const WeaponParts::Part& part) const;
    /// Switches the children from `first` to the third slot's toggle.
    void ShowChildren(int first, bool shown) const;

private:
    void OnCreate() override { instance = this; }
};

class UpdateCurSelectParts : public Component {
public:
    Refs<Button> PartsButton; ///< each named by its part, with the badges "PartsBuy" and "PartsEqiu"

    void UpdateParts(std::string_view WeaponName) const;
};

} // namespace Drevolt
