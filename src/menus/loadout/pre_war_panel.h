// The menu's loadout screen: choose one of the five sets, rename or reset it, and open the shop for one of its slots.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "menus/coin_shop.h"
#include "menus/loadout/loadout_sets.h"

namespace Drevolt {

class WeaponShop;

/// What a slot's button shows.
class WeaponButton : public Component {
public:
    Ref<Label> Name;
    Ref<Image> WeaponImg;
};

class PreWarPanel : public CoinPanel {
public:
    using PreSet = LoadoutSets::PreSet;
    using PreSetPrimaryWeapon = LoadoutSets::PreSetPrimaryWeapon;
    using PreSetSecondaryWeapon = LoadoutSets::PreSetSecondaryWeapon;
    using PreSetGear = LoadoutSets::PreSetGear;

    static inline Ref<PreWarPanel> instance;

    std::vector<PreSet> MyPreSet; ///< what a reset puts back, one for each set

    Ref<WeaponShop> weaponShop;
    std::array<LoadoutSets::Set, LoadoutSets::kMenuSets> loadoutSets;
    int curSetsIndex = 0;
    Signal<const LoadoutSets::Set&> setShown; ///< after every selection

    Refs<Button> WeaponSetsBtn;          ///< each with a "Highlight" and a "Text"
    Refs<Button> SkinPanelWeaponSetsBtn; ///< each with a "Highlight"
    std::array<Ref<WeaponButton>, LoadoutSets::kSlots> weaponButtons;
    Ref<InputField> inputField;
    Ref<Label> skinPanelSetsName;
    Ref<Button> ListBtn;
    Ref<Image> ListBtnImg;
    Ref<Object> SetsList;

    /// Reads the stored sets and selects one. Works while the screen is hidden.
    void LoadSets();
    /// Selects a set.
    void PredefinedSets(int index);
    void Reset2PreSet();
    void OnSetsNameEndEdit(const std::string& text);
    void OnListBtnClick();

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnStart() override;
    void LabelSetButtons();
    void ShowSlots();
};

} // namespace Drevolt
