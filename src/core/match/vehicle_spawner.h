// Where vehicles enter the battle.
#pragma once

#include <array>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace Drevolt {

class Vehicle;

/// Makes one vehicle at the start, and the next a while after the last was destroyed or driven away.
class CarrierGenerationPoint : public Component {
public:
    enum class ReGenerateType { AfterDestroyed, AfterMoved, Never };

    float GenerateTime = 16; ///< s
    ReGenerateType generateType = ReGenerateType::AfterDestroyed;
    Template asset;

    Ref<Vehicle> lastGeneratedVehicle;
    bool lastGeneratedVehicleHasBeenUsed = false;
    float GeneratesTestRange = 0;                                       ///< m that must be clear
    static inline std::array<Ref<Collider>, 1> DetectionGeneratesRange; ///< what stood in the way at the last test

    void GenerateVehicle();
    void StartGenerateCooldown();
    bool GenerateIsBlocked() const;
    void VehicleDestroyed(const Vehicle& vehicle);
    void FirstPilotIn(const Vehicle& vehicle);

private:
    void OnCreate() override;
    void OnStart() override { GenerateVehicle(); }
    Routine GenerateCoroutine();
};

} // namespace Drevolt
