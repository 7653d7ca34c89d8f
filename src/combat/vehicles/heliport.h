// The helicopter.
#pragma once

#include "combat/vehicles/rotor.h"
#include "combat/vehicles/vehicle.h"
#include "engine/render/camera.h"

namespace Drevolt {

class heliport : public Vehicle, public Rotor {
public:
    Ref<Camera> TPSCamera; ///< the view from outside

    /// Whether anything but its own hull and crew lies that way.
    bool IsObstructed(Vec3 direction, float reach) const;
    bool ShouldBeAvoided() const override { return !flightStatus && Vehicle::ShouldBeAvoided(); }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void StartBurning() override;
    void Die() override;
};

} // namespace Drevolt
