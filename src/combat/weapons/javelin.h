// The guided launcher. While aimed it locks on to a vehicle ahead, or on to a point marked with the trigger, and
// fires only with a lock.
#pragma once

#include "combat/weapons/scoped_weapons.h"
#include "core/layers.h"
#include "engine/ui/image.h"

namespace Drevolt {

class Vehicle;

class Javelin : public sniper {
public:
    static constexpr float MAX_DISTANCE = 1000; ///< m at which a point can be marked
    static constexpr float LOCK_ON_DOT = 0.99f; ///< a cone of about 8 degrees
    static constexpr LayerMask TARGET_LOS_MASK = Layers::kSightBlockers;

    Ref<Object> pointSampler; ///< the sight
    Ref<Image> lockImage, targetImage;
    Sprite lockingTexture, lockedTexture;
    Ref<Graphic> crosshair;

    bool hasManualTarget = false;
    bool lockingOnManualTarget = false;
    Ref<Vehicle> target;
    Vec3 manualTargetPoint;
    Process lockOnAction{2};     ///< the lock is complete when it has ended
    Process lockOnStayAction{1}; ///< a lock outlasts the loss of its target by this long

    void Fire(Vec3 direction, bool useMuzzleDirection) override;
    void SetAiming(bool aimed) override;
    void load() override;
    bool CanBeAimed() const override { return sniper::CanBeAimed() && HasLoadedAmmo(); }
    bullet* SpawnProjectile(Vec3 direction) override;

    bool IsLocking() const { return target || lockingOnManualTarget; }
    bool HasLock() { return IsLocking() && lockOnAction.End(); }
    bool IsInFov(Vec3 point) const;
    /// Those that an enemy drives first, and then the nearest.
    Refs<Vehicle> GetSortedTargets() const;
    Vehicle* FindTarget() const;

private:
    void OnLateFrame() override;
    void TrackVehicles();
    void TrackManualTarget();
    void SwitchTo(Vehicle* candidate);
    void ShowMarkers();
};

} // namespace Drevolt
