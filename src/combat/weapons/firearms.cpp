/*
 * Changes the base weapon's cycle of firing and reloading for guns that load by the shell, spin
 * up, fire in pairs, draw a string or burn fuel. The overrides mostly add a step before or after
 * the `Weapon` method of the same name, and the side on which they add it matters. Where a gun
 * keeps its own state, such as `zSpeed` or `currentammo`, it must be kept in step with `ammo` and
 * the trigger.
 */
#include "combat/weapons/firearms.h"

#include "core/units/unit.h"

namespace Drevolt {
namespace {

constexpr float kFiringSpin = 15;   ///< degrees a frame
constexpr float kSpinTime = 1.5f;   ///< s, up or down
constexpr float kFuelFlow = 5;      ///< clip units a second
constexpr float kFlameDensity = 50; ///< particles a second

} // namespace

// The guard of `Weapon::Reload` is repeated so that a refused call leaves `FillingTime` alone.
// Without an animation the time grows with the missing shells: 3 of 8 loaded gives 0.4 * 5 = 2 s.
void shotgun::Reload(bool overrideHolstered) {
    if (reloading || (!unholstered && !overrideHolstered))
        return;
    if (animator)
        animator->ResetTrigger(reloadDone);
    else
        parameters.FillingTime = FillSpeedAI * float(parameters.Magazine - ammo);
    Weapon::Reload(false);
    // The base has just scheduled the end of the reload. With an animation it is `FinishLoading`
    // that decides when that comes.
    if (animator)
        CancelInvoke("ReloadDone");
}

void shotgun::NewShell() {
    if (!reloading || AmmoFull()) // the loop may come round once more as it fades out
        return;
    ammo += RemoveSpareAmmo(1);
    user->UpdateAmmoUi();
    if (AmmoFull() || !HasSpareAmmo())
        FinishLoading();
}

void shotgun::fillAllShell() {
    ammo += RemoveSpareAmmo(parameters.Magazine - ammo);
    FinishLoading();
}

// A pending `ReloadDone` will still clear `reloading`. Without one nothing would, and `CanFire`
// would go on refusing.
void shotgun::OnDisable() {
    if (!IsInvoking("ReloadDone")) // a fall has ended the animation that was driving the reload
        reloading = false;
}

void shotgun::FinishLoading() {
    animator->SetTrigger(reloadDone);
    Invoke("ReloadDone", parameters.FillingTime, [this] { ReloadDone(); });
}

bool minigun::CanFire() const {
    // The exchange makes only the first question after a `StopFire` start the spin, so asking
    // every frame does not restart the tween.
    if (!std::exchange(ready, true))
        SpinTo(kFiringSpin);
    return zSpeed >= kFiringSpin && Weapon::CanFire();
}

void minigun::StopFire() {
    Weapon::StopFire();
    ready = false;
    SpinTo(0);
}

void minigun::SpinTo(float speed) const {
    // A tween still running would go on writing `zSpeed` against the new one. Starting from the
    // current speed lets a spin be reversed midway without a jump.
    spin_.Kill();
    spin_ = Tween::Run(this, kSpinTime, [this, from = zSpeed, speed](float t) {
                // Gathers speed slowly: halfway from rest to 15 it is at about 4.4. At the end the
                // exact target is stored, as `CanFire` compares against it.
                zSpeed = t < 1 ? Lerp(from, speed, 1 - std::cos(t * kPi / 2)) : speed;
            }).With(Ease::Linear);
}

void minigun::OnFrame() {
    Weapon::OnFrame();
    // The turn is by the frame and not by time, so the barrels would go on turning through a pause
    // without the check on `Delta`.
    if (barrels && zSpeed > 0 && Time::Delta() > 0)
        barrels->RotateLocally({0, 0, zSpeed});
    if (motor)
        motor->volume = motor->pitch = std::sqrt(zSpeed / kFiringSpin);
}

void DoublePistol::Shoot(Vec3 direction, bool useMuzzleDirection) {
    for (ParticleSystem* flash : muzzleFlash)
        flash->Play();
    Weapon::Shoot(direction, useMuzzleDirection);
}

bullet* DoublePistol::SpawnProjectile(Vec3 direction) {
    if (alternateFire) {
        // Flipped before it is used, so the first shot comes from `muzzle[1]`.
        alternateState = !alternateState;
        return &Launch(muzzle[alternateState ? 1 : 0]->Position(), direction);
    }
    bullet& first = Launch(muzzle[0]->Position(), direction);
    // `Launch` scatters each shot at random, so the second takes over the rotation of the first to
    // fly parallel to it.
    Launch(muzzle[1]->Position(), direction).Self().SetRotation(first.Rotation());
    return &first;
}

void bow::load() {
    Weapon::load();
    // `Weapon::load` has just cleared `unholstered`, and a reload without the override would be
    // refused.
    if (!HasLoadedAmmo())
        Reload(true);
}

void Flamer::OnStart() {
    Weapon::OnStart();
    currentammo = float(ammo);
    SetFlame(false);
}

void Flamer::Shoot(Vec3, bool) {
    BeginShot();
    // At 60 frames a second each call burns about 0.083 units. `ammo` is cut down to a whole
    // number, so it reads 0 as soon as less than one unit is left.
    currentammo = std::max(currentammo - kFuelFlow * Time::Delta(), 0.0f);
    ammo = int(currentammo);
    // Has to come before `FinishShot`, which may stop the fire loop on an empty clip and so put
    // the flame out again.
    SetFlame(true);
    FinishShot();
}

void Flamer::StopFireLoop() {
    // Checked before the base call, which clears the flag.
    if (fireLoopPlaying)
        SetFlame(false);
    Weapon::StopFireLoop();
}

void Flamer::ReloadDone() {
    Weapon::ReloadDone();
    // Without this the next shot would write the old fuel level back over the refilled `ammo`.
    currentammo = float(ammo);
}

void Flamer::SetFlame(bool on) {
    for (ParticleSystem* flame : particleSystems)
        flame->SetEmissionRate(on ? kFlameDensity : 0);
    GetFlamedamage->owner = user;
    GetFlamedamage->SetEnabled(on);
}

} // namespace Drevolt
