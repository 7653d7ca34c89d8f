// Guns whose fire cycle differs from the plain one.
#pragma once

#include "combat/projectiles/special_projectiles.h"
#include "combat/weapons/weapon.h"
#include "engine/scene/tween.h"

namespace Drevolt {

/// Loaded shell by shell. The player's reload is driven by the events of its animation, and `FillingTime` is only
/// the time that it takes to finish.
class shotgun : public Weapon {
public:
    float FillSpeedAI = 0.4f; ///< s for each missing shell, without an animation

    void Reload(bool overrideHolstered) override;
    void NewShell();
    void fillAllShell();

private:
    static constexpr ParameterId reloadDone{"reloadDone"};

    void OnDisable() override;
    void FinishLoading();
};

/// Fires only once its barrels have spun up. Asking `CanFire` starts them.
class minigun : public Weapon {
public:
    Ref<Object> barrels;
    Ref<AudioSource> motor;
    mutable float zSpeed = 0;   ///< degrees a frame
    mutable bool ready = false; ///< a spin-up was asked for since the last `StopFire`

    bool CanFire() const override;
    void StopFire() override;

private:
    void OnFrame() override;
    void SpinTo(float speed) const;

    mutable Tween spin_;
};

class DoublePistol : public Weapon {
public:
    std::array<Ref<Object>, 2> muzzle;
    std::array<Ref<ParticleSystem>, 2> muzzleFlash;
    bool alternateFire = false;  ///< the guns fire in turn, not together
    bool alternateState = false; ///< `muzzle[0]` is next

    void Shoot(Vec3 direction, bool useMuzzleDirection) override;
    bullet* SpawnProjectile(Vec3 direction) override;

private:
    void SpendRound() override { ammo -= ammo != kEndlessClip; } // a `vip` too
};

/// Shoots only while it is drawn, which is its aiming.
class bow : public Weapon {
public:
    Ref<MeshRenderer> arrowMesh;

    bool CanFire() const override { return aiming && Weapon::CanFire(); }
    bool CanBeAimed() const override { return unholstered; }
    void load() override;
    void HideArrow() { arrowMesh->SetEnabled(false); }
    void ShowArrow() { arrowMesh->SetEnabled(true); }
};

/// Spends fuel by time, and burns through an emitter in place of projectiles.
class Flamer : public Weapon {
public:
    float currentammo = 0; ///< the fuel; `ammo` is its whole part
    Refs<ParticleSystem> particleSystems;
    Ref<flamedamage> GetFlamedamage;

    void Shoot(Vec3 direction, bool useMuzzleDirection) override;
    void StopFireLoop() override;
    void ReloadDone() override;

private:
    void OnStart() override;
    void SetFlame(bool on);
};

/// A riot shield with a pistol, which cannot fire while the shield is raised.
class shield : public Weapon {
public:
    bool CanFire() const override { return !aiming && Weapon::CanFire(); }
};

} // namespace Drevolt
