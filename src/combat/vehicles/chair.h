// One seat of a vehicle.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class CarrierWeapon;
class Unit;
class Vehicle;

class Chair : public Component {
public:
    enum class functions { Driver, Pilot, Gunner, Passenger };
    enum class Pose { Chair, Quad };

    Ref<Vehicle> vehicle;
    functions function = functions::Passenger;
    Pose pose = Pose::Chair;
    bool BanEnter = false;   ///< enclosed: only piercing hits reach the occupant
    Vec3 GetOffPos;          ///< where he steps out, in the seat's space
    Ref<CarrierWeapon> Tool; ///< the mounted weapon, if any
    Ref<Object> UI;          ///< the sight that the player sees from here, if any
    float stableValue = 200; ///< the most balance that he can have here
    Ref<Unit> user;

    bool Using() const { return user; }
    bool haveToolUse() const { return Tool; }
    bool CanUseTool() const { return function == functions::Passenger; } ///< his own hand weapon
    bool Steers() const { return function == functions::Driver || function == functions::Pilot; }

    // For `Unit::GetOn` and `Unit::GetOff`.
    void EnterUnit(Unit& actor);
    void UnitEsc();

private:
    void OnFrame() override;
};

} // namespace Drevolt
