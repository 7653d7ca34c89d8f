/*
 * Dresses the menu's weapon models from the stored loadout and the fitted parts, matching a model
 * to its weapon by object name, and turns the model on the shop's stand.
 */
#include "menus/shop/weapon_displays.h"

#include "engine/input/input.h"
#include "menus/loadout/loadout_sets.h"
#include "menus/shop/weapon_shop.h"

namespace Drevolt {

void MenuWeaponShow::OnStart() {
    GetAnimator = Get<Animator>();
    const LoadoutSets::Entry primary = LoadoutSets::Load(0).primary;
    ShowWeapon(primary ? primary->name : "");
}

void MenuWeaponShow::ShowWeapon(std::string name) {
    WeaponName = std::move(name);
    // Kept when no gun bears the name; the animator then gets 3.
    Pose pose = Pose::空手;
    for (const GunAndPose& held : gunAndPoses) {
        held.Gun->SetActive(held.Gun->name == WeaponName);
        if (held.Gun->IsActiveSelf())
            pose = held.GunPose;
    }
    if (GetAnimator)
        GetAnimator->SetInt("Pose", int(pose));
}

void MenuWeaponShow::UpdateParts() {
    for (const GunAndPose& held : gunAndPoses)
        if (const auto* parts = held.Gun->Get<MenuShowParts>(); parts && held.Gun->name == WeaponName)
            parts->ShowParts();
}

void MenuShowParts::ShowParts() const {
    for (const WeaponParts::Slot slot : {WeaponParts::kOptic, WeaponParts::kMuzzle})
        WeaponParts::Show(WeaponParts::FittedIn(slot, Self().name), models);
}

void WeaponRotate::OnFrame() {
    constexpr float kIdleSpeed = 15; // degrees a second
    const TouchPad* pad = WeaponShop::instance ? WeaponShop::instance->touchPad.Get() : nullptr;
    // The idle turn is scaled by the frame time, 15 * 0.02 = 0.3 degrees in a frame of 20 ms,
    // while a drag takes the pad's axis as it is.
    Self().RotateLocally(kUp * (pad && pad->IsDragged() ? -Input::Axis(pad->xAxis) : kIdleSpeed * Time::Delta()));
}

void OpenWeaponComponent::OnStart() {
    if (WeaponShop::instance)
        for (Object* piece : Components)
            piece->SetActive(true);
}

} // namespace Drevolt
