// Weapons that are mounted at a seat. They never leave their vehicle, keep their own spare rounds and always fire along
// their muzzle, which each kind turns towards the aim in its own way.
#pragma once

#include "combat/weapons/weapon.h"
#include "engine/physics/joints.h"
#include "engine/render/camera.h"

namespace Drevolt {

class CarrierWeapon : public Weapon {
public:
    int spareAmmo = 0;

    void Fire(Vec3 direction, bool) override { Weapon::Fire(direction, true); }
    int GetSpareAmmo() const override { return spareAmmo; }
    void Hide() override {}
    void Show() override {}
    void load() override;
    void unload() override { Stow(); }

protected:
    void OnCreate() override;
    int RemoveSpareAmmo(int count) override;
};

/// Simply points along the aim, and has a sight that the player can look through.
class CarrierCameraWeapon : public CarrierWeapon {
public:
    Ref<Camera> GetCamera;
    float maxParabola = 60;  ///< degrees down
    float minParabola = -15; ///< and up

    void SetAiming(bool aimed) override;
    void unload() override;

private:
    void OnCreate() override;
    void OnFrame() override;
};

/// A gun that is swung round by swipes, and through whose camera the player looks while he mans it.
class SwivelWeapon : public CarrierWeapon {
public:
    Ref<Camera> GetCamera;

    void load() override;
    void unload() override;

protected:
    /// Degrees to turn right and up in this frame.
    Vec2 Swing(float botGain, float playerGain) const;
};

/// A barrel that pitches on a base that yaws.
class CarrierMachineGun : public SwivelWeapon {
public:
    Ref<Object> baseTransform, gunTransform;

    Vec2 control() const { return Swing(5, 4); }

private:
    void OnFrame() override;
};

/// A turret and a cannon that are driven through their joints.
class TankMachineGun : public SwivelWeapon {
public:
    Ref<DrivenJoint> towerJoint;
    Ref<SpringHinge> cannonJoint;
    Ref<RigidBody> GetRigidbody; ///< takes the recoil
    bool FPSMode = true;         ///< the player looks through the sight, not from behind the hull

    Vec2 GetInput() const { return Swing(3, 2); }

private:
    void OnCreate() override;
    void OnFrame() override;
    bullet* SpawnProjectile(Vec3 direction) override;
};

/// Several muzzles that fire in turn.
class DualWeapon : public CarrierWeapon {
public:
    Refs<Object> muzzles;
    int MuzzleIndex = 0; ///< the one that fires next

    Vec3 MuzzlePosition() const override { return muzzles[MuzzleIndex]->Position(); }

private:
    bullet* SpawnProjectile(Vec3 direction) override;
};

/// The horn.
class whistle : public CarrierWeapon {
    void Shoot(Vec3 direction, bool useMuzzleDirection) override;
};

} // namespace Drevolt
