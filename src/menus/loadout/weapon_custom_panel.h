// The editor of the custom set, opened from the loadout panel. A tap on an unlocked weapon equips and stores it at
// once; a locked one can be taken for a watched ad.
#pragma once

#include <array>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "menus/loadout/loadout_sets.h"

namespace Drevolt {

class WeaponCustomPanel : public Component {
public:
    static constexpr float kGearTabWidth = 168.2567f;

    static inline Ref<WeaponCustomPanel> instance;

    Ref<Object> PrimaryWeaponPanel, SecondaryWeaponPanel, GearPanel;
    /// The tabs, each with the children "Text" and "Image".
    Ref<Button> PrimaryWeaponBtn, SecondaryWeaponBtn, Gear1Btn, Gear2Btn, Gear3Btn;
    Ref<LayoutElement> Gear1LayoutElement, Gear2LayoutElement, Gear3LayoutElement;
    Ref<Label> WeaponName;
    Ref<Image> WeaponPreImgBig;
    Ref<Button> SelectDoneBtn, TrialBtn;
    Refs<Object> NeedOpenWhenCloseThis;
    Refs<Button> AllWeapon;     ///< named after their weapons, each with a child "hightlightbg"
    Refs<Object> LeftLighLight; ///< each tab's highlight

    std::string curSelectWeapon;
    int Slot = LoadoutSets::kPrimary;

    void OnPrimaryWeaponBtnClick() { SelectSlot(LoadoutSets::kPrimary); }
    void OnSecondaryWeaponBtnClick() { SelectSlot(LoadoutSets::kSecondary); }
    void OnGear1BtnClick() { SelectSlot(LoadoutSets::kGear1); }
    void OnGear2BtnClick() { SelectSlot(LoadoutSets::kGear2); }
    void OnGear3BtnClick() { SelectSlot(LoadoutSets::kGear3); }
    void SetLeftLighLight(int index);

    void PreviewCurWeapon();
    void EquipCurWeapon();
    void UpdateWeaponUI();
    void OnSelectDoneBtn();
    static void OnTrialBtnClick();
    /// The reward for the ad.
    void TrialAdOver(const std::string&);

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnStart() override;
    void SelectSlot(int slot);
    void FitGearTabs();
    std::array<Button*, LoadoutSets::kSlots> Tabs() const;
};

/// On each weapon's button in the editor's lists. It has a child "Lock".
class InGameWeaponItem : public Component {
public:
    Ref<Button> GetButton;

    void OnBtnClick();

private:
    void OnStart() override;
    /// Says whether the weapon is unlocked.
    bool ShowLock();
};

} // namespace Drevolt
