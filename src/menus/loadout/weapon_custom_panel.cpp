/*
 * Edits the custom set held by PreSetsPanel in place. A tap on a weapon sets curSelectWeapon, then
 * equips it if unlocked or previews it and offers the trial ad; TrialAdOver equips it after the
 * ad. EquipCurWeapon writes to the slot last picked through SelectSlot. The loadout panel's card
 * and deploy button catch up when OnSelectDoneBtn runs.
 */
#include "menus/loadout/weapon_custom_panel.h"

#include "menus/loadout/pre_sets_panel.h"
#include "services/ad_coordinator.h"
#include "services/ads/rewards.h"
#include "services/send_to_android.h"

namespace Drevolt {
namespace {

using namespace LoadoutSets;

Set& CustomSet() { return PreSetsPanel::instance->AllPresets[kCustomSet]; }

} // namespace

std::array<Button*, kSlots> WeaponCustomPanel::Tabs() const {
    // The order has to follow the slot numbers, because callers index the result by slot.
    return {PrimaryWeaponBtn, SecondaryWeaponBtn, Gear1Btn, Gear2Btn, Gear3Btn};
}

void WeaponCustomPanel::OnStart() {
    for (int slot = 0; slot < kSlots; ++slot)
        Tabs()[slot]->clicked.Subscribe(this, [this, slot] { SelectSlot(slot); });
    SelectDoneBtn->clicked.Subscribe(this, [this] { OnSelectDoneBtn(); });
    TrialBtn->clicked.Subscribe(this, OnTrialBtnClick);
}

void WeaponCustomPanel::OnEnable() {
    for (Object* covered : NeedOpenWhenCloseThis)
        covered->SetActive(false);
    OnPrimaryWeaponBtnClick();
    if (CustomSet().primary)
        curSelectWeapon = CustomSet().primary->name;
    // Hidden until a locked weapon is tapped; InGameWeaponItem::OnBtnClick decides that anew at
    // each tap.
    TrialBtn->Self().SetActive(false);
    PreviewCurWeapon();
    UpdateWeaponUI();
}

void WeaponCustomPanel::SelectSlot(int slot) {
    Slot = slot;
    PrimaryWeaponPanel->SetActive(slot == kPrimary);
    SecondaryWeaponPanel->SetActive(slot == kSecondary);
    // The three gear slots share one list, so Slot alone tells which of them an equip fills.
    GearPanel->SetActive(slot >= kGear1);
    SetLeftLighLight(slot);
}

void WeaponCustomPanel::SetLeftLighLight(int index) {
    for (int slot = 0; slot < int(LeftLighLight.size()); ++slot)
        LeftLighLight[slot]->SetActive(slot == index);
}

void WeaponCustomPanel::PreviewCurWeapon() {
    WeaponName->SetText(curSelectWeapon);
    // When no entry is found, the big picture stays as it was although the name has changed.
    if (const Entry entry = WeaponCatalogues::EntryNamed(curSelectWeapon))
        WeaponPreImgBig->sprite = entry->image;
}

void WeaponCustomPanel::EquipCurWeapon() {
    PreviewCurWeapon();
    if (Slot < 0 || Slot >= kSlots)
        return;
    // The battle's copy and the stored slot change together, so the choice counts in this battle
    // and is kept beyond it.
    CustomSet().Pocket(Slot) = WeaponCatalogues::EntryNamed(curSelectWeapon);
    StoreSlot(kCustomSet, Slot, curSelectWeapon);
}

void WeaponCustomPanel::UpdateWeaponUI() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (const Entry entry = CustomSet().Pocket(slot)) {
            const Object& tab = Tabs()[slot]->Self();
            tab.Find("Text")->Get<Label>()->SetText(entry->name);
            tab.Find("Image")->Get<Image>()->sprite = entry->image;
        }
    }
    for (const Button* weapon : AllWeapon)
        weapon->Self().Find("hightlightbg")->SetActive(weapon->Self().name == curSelectWeapon);
    FitGearTabs();
}

void WeaponCustomPanel::FitGearTabs() {
    const int wide = WideGearSlot(CustomSet());
    // A wide tab takes the room of two, so one other tab must go: gear 2 if gear 3 is wide,
    // otherwise gear 3. The row keeps its width, 336.5134 + 168.2567 being three times 168.2567.
    // Without large gear, hidden is kSlots, which matches no tab.
    const int hidden = wide == kSlots ? kSlots : wide == kGear3 ? kGear2 : kGear3;
    int slot = kGear1;
    for (LayoutElement* tab : {Gear1LayoutElement, Gear2LayoutElement, Gear3LayoutElement}) {
        tab->preferredWidth = kGearTabWidth * (slot == wide ? 2 : 1);
        tab->Self().SetActive(slot++ != hidden);
    }
}

void WeaponCustomPanel::OnSelectDoneBtn() {
    for (Object* covered : NeedOpenWhenCloseThis)
        covered->SetActive(true);
    Self().SetActive(false);
    PreSetsPanel& panel = *PreSetsPanel::instance;
    panel.setsItems[kCustomSet]->SetSets(CustomSet());
    // Selecting the set again refreshes the shown name and whether deploying is allowed, which
    // depends on the primary just edited.
    panel.PredefinedSets(kCustomSet);
}

void WeaponCustomPanel::OnTrialBtnClick() {
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->ShowRewardedAd(kCustomSetTrialReward);
    SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().Buy4);
}

void WeaponCustomPanel::TrialAdOver(const std::string&) {
    // Uses curSelectWeapon and Slot as they stand when the reward arrives; the tap on the trial
    // button stores nothing itself.
    EquipCurWeapon();
    UpdateWeaponUI();
    TrialBtn->Self().SetActive(false);
}

void InGameWeaponItem::OnStart() {
    GetButton = Get<Button>();
    GetButton->clicked.Subscribe(this, [this] { OnBtnClick(); });
    ShowLock();
}

bool InGameWeaponItem::ShowLock() {
    const bool unlocked = IsUnlocked(Self().name);
    Self().Find("Lock")->Get<Image>()->SetEnabled(!unlocked);
    return unlocked;
}

void InGameWeaponItem::OnBtnClick() {
    WeaponCustomPanel& editor = *PreSetsPanel::instance->customPanel;
    // The lock is checked again at each tap, so a weapon unlocked since OnStart loses its lock
    // picture here.
    const bool unlocked = ShowLock();
    // Must precede the equip or preview below, since both read the weapon from this field.
    editor.curSelectWeapon = Self().name;
    editor.TrialBtn->Self().SetActive(!unlocked);
    unlocked ? editor.EquipCurWeapon() : editor.PreviewCurWeapon();
    editor.UpdateWeaponUI();
}

} // namespace Drevolt
