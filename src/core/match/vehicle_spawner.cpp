/*
 * Puts a vehicle on its spot once the spot is clear, and schedules the next according to
 * `generateType`. The cooldown is started by either the first pilot or the destruction, and ends
 * in `GenerateVehicle`, which may wait further in its coroutine. `lastGeneratedVehicle` and its
 * used flag keep one vehicle from being replaced twice.
 */
#include "core/match/vehicle_spawner.h"

#include "combat/vehicles/vehicle.h"
#include "core/flow/system_core.h"
#include "core/layers.h"
#include "engine/render/renderer.h"

namespace Drevolt {

void CarrierGenerationPoint::OnCreate() {
    if (auto* marker = Get<Renderer>())
        marker->SetEnabled(false);
    // The size is read from the template, before any vehicle exists. Its length serves as a
    // radius: sides of 3 and 4 give 5.
    GeneratesTestRange = Length(asset.Inspect().Get<Vehicle>()->avoidanceSize);
}

void CarrierGenerationPoint::GenerateVehicle() {
    if (!SystemCore::instance->banVehicles)
        StartRoutine(GenerateCoroutine());
}

Routine CarrierGenerationPoint::GenerateCoroutine() {
    while (GenerateIsBlocked())
        co_await WaitSeconds(1);
    lastGeneratedVehicle = asset.Instantiate(Position(), Rotation()).Get<Vehicle>();
    lastGeneratedVehicle->SetSpawner(this);
    lastGeneratedVehicleHasBeenUsed = false;
}

bool CarrierGenerationPoint::GenerateIsBlocked() const {
    const Refs<Collider> inTheWay =
        Physics::CollidersInSphere(Position(), GeneratesTestRange, Layers::kSoldiersAndVehicles);
    // The slot is static, so it holds the result of whichever spawner tested last.
    DetectionGeneratesRange[0] = inTheWay.empty() ? nullptr : inTheWay.front();
    return !inTheWay.empty();
}

void CarrierGenerationPoint::StartGenerateCooldown() {
    Invoke("GenerateVehicle", GenerateTime, [this] { GenerateVehicle(); });
}

void CarrierGenerationPoint::VehicleDestroyed(const Vehicle& vehicle) {
    // One that was driven away has already been replaced.
    const bool neverDriven = &vehicle == lastGeneratedVehicle && !lastGeneratedVehicleHasBeenUsed;
    if (generateType == ReGenerateType::AfterDestroyed || (generateType == ReGenerateType::AfterMoved && neverDriven))
        StartGenerateCooldown();
}

void CarrierGenerationPoint::FirstPilotIn(const Vehicle& vehicle) {
    // A pilot boarding an earlier vehicle must neither mark the newest one as used nor start
    // another cooldown.
    if (&vehicle != lastGeneratedVehicle)
        return;
    lastGeneratedVehicleHasBeenUsed = true;
    if (generateType == ReGenerateType::AfterMoved)
        StartGenerateCooldown();
}

} // namespace Drevolt
