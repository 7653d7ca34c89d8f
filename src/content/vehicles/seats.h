// A vehicle's seats, with their mounted weapons and sights.
#pragma once

#include "combat/vehicles/vehicle.h"
#include "engine/data/data.h"
#include "engine/render/camera.h"

namespace Drevolt {

Chair& AddSeat(Vehicle& vehicle, const Data& record);
/// A disabled camera that shows the world as the player's own does.
Camera& AddViewCamera(Object& object, float fieldOfView);

} // namespace Drevolt
