/*
 * Swaps the weapon's model for its scope after a short delay, which `SetAiming` starts and
 * `OnFrame` watches.
 */
#include "combat/weapons/scoped_weapons.h"

namespace Drevolt {

void ScopedWeapon::FindRenderers(bool thirdPerson) {
    Weapon::FindRenderers(thirdPerson);
    // The scope's own parts leave the list, or `ShowScope` would hide them together with the
    // weapon.
    std::erase_if(renderers, [&](const Renderer* part) { return part->Self().IsInside(*scope); });
    SetAiming(false);
}

void ScopedWeapon::load() {
    Weapon::load();
    SetAiming(false);
}

void ScopedWeapon::SetAiming(bool aimed) {
    Weapon::SetAiming(aimed);
    if (!HasActiveAnimator())
        return;
    showingScope = false;
    if (aimed)
        return blackoutAction.Start();
    blackoutAction.Kill();
    ShowScope(false);
}

void ScopedWeapon::OnFrame() {
    Weapon::OnFrame();
    // With 0.3 s set, the scope comes up after 0.15 s. Lowering the weapon earlier kills the
    // timer, and it does not appear.
    if (!showingScope && !blackoutAction.TrueEnd() && blackoutAction.normalization() > 0.5f)
        ShowScope(true);
}

void ScopedWeapon::ShowScope(bool shown) {
    showingScope = shown;
    scope->SetActive(shown);
    for (ParticleSystem* effect : {parameters.sparks, parameters.ballistics})
        if (effect)
            effect->SetEnabled(!shown);
    for (Renderer* part : renderers)
        if (part)
            ShowPart(*part, !shown);
}

} // namespace Drevolt
