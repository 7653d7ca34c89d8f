// Gear that is used up. For the player the trigger only starts an animation, whose events do the work.
#pragma once

#include "combat/projectiles/grenades.h"
#include "combat/weapons/weapon.h"

namespace Drevolt {

/// It is in hand as soon as it is drawn, without a reload.
class Consumable : public Weapon {
public:
    void load() override;
    bool CanBeAimed() const override { return Weapon::CanBeAimed() && HasLoadedAmmo(); }

protected:
    /// Whether this pull of the trigger counts as a use.
    bool PullTrigger();
    void StartUseAnimation() { animator->SetTrigger("throw"); }
    void UseUp();
};

/// Whatever is thrown: grenades, bottles and crates.
class LongDistanceConsumables : public Consumable {
public:
    Ref<Object> molotovL, molotovR; ///< the flames of a bottle being lit
    int shopId = 0;

    void Fire(Vec3 direction, bool useMuzzleDirection) override;
    void SpawnThrowable();
    void Setmolotov() { StartRoutine(ShowFire()); }

private:
    void OnStart() override;
    void OnDisable() override { SetLit(false); }
    Routine ShowFire();
    void SetLit(bool lit);
};

/// The healing injector. Each one holds three doses.
class syringes : public Consumable {
public:
    static constexpr float kLiquidScale = 0.0015f; ///< of `LiquidMesh`, when full

    int count = 0; ///< doses given from the one in hand
    Ref<Object> LiquidMesh;

    void Fire(Vec3 direction, bool useMuzzleDirection) override;
    void PlayAnime();
    void inject();
};

/// The remote charge: one pull of the trigger places it, and the next sets it off.
class remoter : public Consumable {
public:
    Ref<remoterBomb> bomb;
    Ref<Renderer> meshRenderer; ///< the charge in hand
    Ref<Renderer> BombRemoter;  ///< the detonator

    void Fire(Vec3 direction, bool useMuzzleDirection) override;
    void SetAiming(bool) override {}
    void SetBomb();
    bullet* SpawnBomb(Vec3 position, Vec3 normal, Object* parent);

private:
    void OnFrame() override;
    std::optional<RaycastHit> SurfaceInReach() const;
    void ShowWhatIsHeld();
};

} // namespace Drevolt
