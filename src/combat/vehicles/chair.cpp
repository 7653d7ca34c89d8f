/*
 * Links an occupant with his seat, its weapon and its sight. The vehicle is told last because it
 * reads `user`: set on entry, already cleared on leaving, when it asks whether anyone is still
 * aboard.
 */
#include "combat/vehicles/chair.h"

#include "combat/vehicles/carrier_weapons.h"
#include "combat/vehicles/vehicle.h"

namespace Drevolt {

void Chair::EnterUnit(Unit& actor) {
    user = actor;
    if (Tool)
        Tool->user = actor;
    if (UI && !actor.isAI)
        UI->SetActive(true);
    vehicle->OccupantEntered(*this);
}

void Chair::UnitEsc() {
    const Unit& leaver = *std::exchange(user, nullptr);
    if (Tool) {
        Tool->StopFire();
        Tool->user = nullptr;
    }
    if (UI)
        UI->SetActive(false);
    vehicle->OccupantLeft(*this, leaver);
}

void Chair::OnFrame() {
    if (user)
        user->pacify = std::min(user->pacify, stableValue);
}

} // namespace Drevolt
