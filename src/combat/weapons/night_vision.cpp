/*
 * Switches the atmosphere between night vision and normal, and hides the change behind a black
 * mask. `enabled` records whether the atmosphere is altered, so `OnDisable` restores it only then.
 */
#include "combat/weapons/night_vision.h"

#include "core/world/day_night.h"

namespace Drevolt {

void NVDevice::OnCreate() {
    ToggleableItem::OnCreate();
    canvas = Self().GetInTree<Canvas>();
}

void NVDevice::Equip(Unit& wearer) {
    ToggleableItem::Equip(wearer);
    canvas->SetEnabled(userIsPlayer);
}

void NVDevice::Toggle() {
    if (!userIsPlayer || !toggleProcess.TrueEnd())
        return;
    enabled = !enabled;
    if (enabled)
        DayNightManager::instance->ApplyNightvision();
    else
        DayNightManager::instance->ResetAtmosphere();
    _audio->PlayOneShot(enabled ? enableClip : disableClip);
    toggleProcess.Start();
}

void NVDevice::OnLateFrame() {
    if (!userIsPlayer)
        return;
    canvas->Self().Parent()->SetPose({}, {});
    GreenMask->SetEnabled(!toggleProcess.TrueEnd());
    // Fully black for the first half of the switch, then fading: at 0.75 of the way the alpha is
    // 0.5.
    GreenMask->color = kBlack.WithAlpha(Clamp01((1 - toggleProcess.normalization()) * 2));
}

void NVDevice::OnDisable() {
    if (std::exchange(enabled, false) && DayNightManager::instance)
        DayNightManager::instance->ResetAtmosphere();
}

} // namespace Drevolt
