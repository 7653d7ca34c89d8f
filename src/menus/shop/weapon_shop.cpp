// Opening and leaving the shop, and turning its model.
#include "menus/shop/weapon_shop.h"

#include "core/progress.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/scene/tween.h"
#include "menus/level_manager.h"
#include "menus/loadout/loadout_sets.h"
#include "menus/loadout/pre_war_panel.h"
#include "menus/main_menu.h"
#include "menus/presentation.h"

namespace Drevolt {
namespace {

constexpr float kTurnRate = 10;     ///< degrees a second for each unit of the pad's axes
constexpr float kReturnTime = 1.5f; ///< s

/// Stays for the rest of the run, whatever becomes of the shop.
void ListenToSceneLoads() {
    // One listener serves every shop that is created, so a scene load refills the gear once and
    // not once for each shop.
    static Ref<Object> listener;
    if (listener)
        return;
    listener = Object::Create("GearRefill");
    listener->KeepAcrossScenes();
    Scenes::Loaded().Subscribe(listener.Get(), WeaponShop::OnsceneLoaded);
}

} // namespace

void WeaponShop::OnCreate() {
    instance = this;
    ListenToSceneLoads();
}

void WeaponShop::OnsceneLoaded(const SceneInfo&) { Progress::RefillEmptyGear(); }

void WeaponShop::OnEnable() {
    LightTheGun(true);
    playerLevel = LevelManager::instance->PlayerRow();
    InitFreeWeapon();
    for (int index = 0; index < std::ssize(WeaponBtn); ++index) {
        ImageOf(*WeaponBtn[index], "NeedLevelImg").SetEnabled(false);
        TextOf(*WeaponBtn[index], "NeedLevel (TMP)").SetEnabled(false);
        ShowLock(index);
    }
}

void WeaponShop::OnDisable() { LightTheGun(false); }

void WeaponShop::LightTheGun(bool lit) const {
    // Each light or camera may be missing. The gun's pair and the figure's are set to opposite
    // states, so OnDisable gives the figure its own back.
    const auto enable = [](Component* component, bool on) {
        if (component)
            component->SetEnabled(on);
    };
    enable(gunLight, lit);
    enable(gunCamera, lit);
    enable(humanLight, !lit);
    enable(humanCamera, !lit);
}

void WeaponShop::OnStart() {
    FollowCoins();
    BindControls();
    ShowPrices();
    for (const Weapon* model : Weapons) {
        // Saved in the order of Weapons, so that OnTouchUp can look the angles up by the item's
        // index.
        OriginalRa.push_back(model->Self().Euler());
        // Recording the empty choices as bought for each weapon lets the badges and locks treat
        // them like any owned part.
        for (const WeaponParts::Part& none : WeaponParts::kNone)
            Preferences::SetInt(WeaponParts::BoughtKey(none.name, model->Self().name), 1);
    }
}

void WeaponShop::BindControls() {
    TrialsBtn->clicked.Subscribe(this, [this] { FreeTrials(); });
    buyFragBtn->clicked.Subscribe(this, [this] { BuyFrag(); });
    UpgradeBtn->clicked.Subscribe(this, [this] { UpgradeWeapon(); });
    for (int slot = 0; slot < WeaponParts::kSlots; ++slot)
        SlotToggles()[slot]->changed.Subscribe(this, [this, slot](bool on) { SlotLists()[slot]->SetActive(on); });
}

void WeaponShop::ShowPrices() const {
    for (const Button* button : PartsBtn)
        if (const auto price = PartsPrice.find(button->Self().name); price != PartsPrice.end())
            TextOf(*button, "Price").SetText(PriceText(price->second));
    for (int index = 0; index < std::ssize(WeaponBtn); ++index) {
        const WeaponUnlockStateInfo& row = weaponUnlockStateInfos[index];
        TextOf(*WeaponBtn[index], "Price").SetText(row.NeedBuy ? PriceText(row.NeedCoin) : "");
    }
}

void WeaponShop::OnFrame() {
    // The turn grows with the frame time: an axis value of 3 over 0.02 s gives 3 * 0.02 * 10 = 0.6
    // degrees.
    const Vec2 turn = Vec2{Input::Axis(kYawAxis), Input::Axis(kTiltAxis)} * Time::Delta() * kTurnRate;
    Object& model = Weapons[curIndex]->Self();
    // Writes 0 for x each frame, so the player turns the model through y and z alone; neither is
    // limited.
    model.SetEuler({0, model.Euler().y - turn.x, model.Euler().z - turn.y});
}

// A return still running from the last release would pull against the finger, so it is ended
// first.
void WeaponShop::OnTouchDown() const { Tween::KillAllOf(&Weapons[curIndex]->Self()); }

void WeaponShop::OnTouchUp() const {
    Tween::Turn(Weapons[curIndex]->Self(), FromEuler(OriginalRa.at(curIndex)), kReturnTime);
}

void WeaponShop::OpenLastPanel() {
    if (!LastPanel)
        return;
    LastPanel->SetActive(true);
    OnWeaponBtnDown(curIndex);
}

void WeaponShop::EquipCurWeapon() {
    // A slot outside the set stores nothing, but the shop is still left.
    if (Slot >= 0 && Slot < LoadoutSets::kSlots) {
        PreWarPanel& panel = *PreWarPanel::instance;
        const LoadoutSets::Entry entry = WeaponCatalogues::EntryNamed(CurrentName());
        // The set in memory and its stored copy are changed together, so that they do not drift
        // apart.
        panel.loadoutSets.at(panel.curSetsIndex).Pocket(Slot) = entry;
        LoadoutSets::StoreSlot(panel.curSetsIndex, Slot, CurrentName());
        // Marks a trial only for an item that is unlocked without being owned; for an owned one
        // the flag is left as it was. The entry can be null, so it is tested first.
        if (entry && !IsOwned(curIndex) && LoadoutSets::IsUnlocked(entry->name))
            entry->isTrial = true;
    }
    Leave();
}

void WeaponShop::Leave() const {
    PreWarPanel& panel = *PreWarPanel::instance;
    panel.PredefinedSets(panel.curSetsIndex);
    // Switching the shop off runs OnDisable, so the figure has its light and camera back before
    // the menu turns to it.
    Self().SetActive(false);
    panel.Self().SetActive(true);
    MainMenu::menu->menuRun->RoleHalfShow();
}

} // namespace Drevolt
