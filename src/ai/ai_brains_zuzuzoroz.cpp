/*
 * Arms, sights and steers a bot that leads itself. Boarding makes it the head of its squad and
 * settles whether it flies, and CarriersLoop then checks its progress and plans attack runs while
 * it is the pilot.
 */
#include "ai/ai_brains_zuzuzoroz.h"

#include "combat/vehicles/vehicle.h"
#include "core/units/helicopter_rotation.h"
#include "engine/math/random.h"

namespace Drevolt {

void AIBrains_ZuzuzoRoz::SetupParameters() {
    Level0 = kEasy;
    Level1 = kHard;
}

WeaponCatalogues::MultiPack AIBrains_ZuzuzoRoz::GetPreSet() {
    // The three draws are independent and share one list, so the same gun may turn up more than
    // once.
    const auto draw = [] { return WeaponCatalogues::EntryNamed(Random::Pick(MainGunName)); };
    return {.primary = draw(), .secondary = draw(), .gear1 = draw()};
}

float AIBrains_ZuzuzoRoz::SpottingFactor(const Unit& seatedTarget) const {
    const Vehicle* vehicle = seatedTarget.RiddenVehicle();
    // isViewUnit multiplies its chance by this, so a multiplier of 0.5 halves the chance of
    // noticing a crew.
    return vehicle ? vehicle->spotChanceMultiplier : 1;
}

bool AIBrains_ZuzuzoRoz::IsWorthAttacking(const Unit& enemy) const {
    return !enemy.RiddenVehicle() || !enemy.RiddenVehicle()->burning;
}

void AIBrains_ZuzuzoRoz::GetOn(Chair*) {
    if (brigade)
        brigade->BeHead(*this);
    // Having a rotor, not the seat, decides this, so the argument goes unused.
    OnAir = helicopterRotation;
}

Vec4 AIBrains_ZuzuzoRoz::HelicopterMove() {
    return planeTakeoffProcess.TrueEnd() ? SteerFlight(*helicopterRotation->_rigidbody) : TakeOffControls();
}

Routine AIBrains_ZuzuzoRoz::CarriersLoop() {
    co_await WaitSeconds(Random::Range(0.5f, 1));
    Headway headway;
    while (true) {
        if (unit->isPilot() && haveNav) {
            PreventingRollovers = responder = false;
            if (inNonAirVehicle)
                SkipEmptyLeg();
            if (headway.IsStuck(Position()))
                co_await BackOff(&headway);
        }
        // Planning does not depend on haveNav, so a flier without a ground path still gets attack
        // runs.
        if (unit->isPilot() && helicopterRotation)
            PlanAttackRun(unit->Self());
        co_await WaitSeconds(0.5f);
    }
}

} // namespace Drevolt
