// The human's controller.
#pragma once

#include "core/units/unit_brains.h"
#include "engine/render/camera.h"

namespace Drevolt {

class PaceSimulationSystem;

class PlayerInput : public UnitBrains {
public:
    static inline Ref<PlayerInput> instance;
    static inline int Group = -1; ///< the player's team

    Ref<Camera> fpsCamera;
    Ref<PaceSimulationSystem> Shoulder;
    bool rushState = false;

    virtual void ShowPreSetUIWhenDie() = 0;
    virtual void ShootSound(Vec3 position, float pitch) = 0;
    virtual void OpenCamaras() = 0;
    virtual void CloseAllCamera() = 0;
};

} // namespace Drevolt
