/*
 * Lists a wheel with the simulation while it is enabled and drops it after.
 */
#include "engine/physics/wheel.h"

#include "engine/physics/backend/simulation.h"

namespace Drevolt {

void VehicleWheel::OnEnable() { GetService<Simulation>().wheels.Add(*this); }

void VehicleWheel::OnDisable() { GetService<Simulation>().wheels.Remove(*this); }

} // namespace Drevolt
