// The seven vehicles, built from assets/vehicles/.
#pragma once

#include "core/match/vehicle_spawner.h"

namespace Drevolt {

/// Adds the templates "Vehicle/Jeep", "Vehicle/Quad", "Vehicle/Truck", "Vehicle/Tank", "Vehicle/Boat",
/// "Vehicle/TransportHelicopter" and "Vehicle/AttackHelicopter".
void RegisterVehicles();

/// `vehicle` is a name such as "Jeep"; `surface` is the point of the ground or the water that it stands on.
CarrierGenerationPoint& AddVehicleSpawner(std::string_view vehicle, Vec3 surface, float yaw);

} // namespace Drevolt
