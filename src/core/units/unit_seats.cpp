// A soldier's side of boarding and leaving a vehicle.
#include "ai/astar_path_manager.h"
#include "combat/vehicles/carrier_weapons.h"
#include "combat/vehicles/vehicle.h"
#include "core/layers.h"
#include "core/units/unit.h"
#include "player/hud/operating_interface.h"

namespace Drevolt {
namespace {

const OperatingInterface::Mode& ControlsFor(const OperatingInterface& hud, Chair::functions role) {
    switch (role) {
    case Chair::functions::Driver: return hud.DriverMode;
    case Chair::functions::Pilot: return hud.TankMode;
    case Chair::functions::Gunner: return hud.GunnerMode;
    case Chair::functions::Passenger: break;
    }
    return hud.CarMode;
}

constexpr float kEdgeClearance = 0.5f; ///< m between a soldier who steps out and the edge of the map

/// A vehicle on its side or against a bank has its exit under the ground, through which he would fall.
Vec3 ExitOf(const Chair& seat) {
    // A vehicle that stands against the map's edge would have him step out into it.
    const Vec3 exit = InsideTheEdge(seat.Position() + seat.Self().DirectionToWorld(seat.GetOffPos), kEdgeClearance);
    const float reach = std::max(seat.Position().y - exit.y, 0.0f) + 1;
    const auto ground = Physics::Raycast({exit + kUp * reach, kDown}, reach, Layers::kGround);
    return ground ? ground->point : exit;
}

} // namespace

bool Unit::isPilot() const { return auditorium && auditorium->Steers(); }
bool Unit::IsPassenger() const { return auditorium && !auditorium->Steers(); }
bool Unit::isDriving() const { return auditorium && !auditorium->CanUseTool(); }
Vehicle* Unit::RiddenVehicle() const { return auditorium ? auditorium->vehicle.Get() : nullptr; }

bool Unit::GetOn(Chair* seat) {
    if (stumble)
        GetUpImmediately();
    if (!seat || seat->vehicle->dead || seat->Using())
        return false;
    GetAnimator->SetInt(seatedtype, int(seat->pose));
    seat->EnterUnit(*this);
    Self().SetParent(&seat->Self());
    Self().SetLocalPose({}, {});
    brains->GetOn(seat);
    auditorium = seat;

    GetAnimator->SetLayerWeight(kCrouchLayer, 0);
    if (!seat->CanUseTool()) {
        GetAnimator->SetLayerWeight(kWeaponLayer, 0);
        unloadUsingWeapon();
        SetIkTurnsBody(false);
    }
    if (seat->Tool)
        Load(*seat->Tool);

    // Off the layer that vehicles ram, or his own would run him over.
    if (isAIUnit) {
        Self().SetLayer(Layers::kLimb);
        return true;
    }
    for (Collider* hitBox : AllHitboxCollider)
        hitBox->Self().SetLayer(Layers::kLimb);
    if (OperatingInterface* hud = Hud())
        hud->ApplyMode(ControlsFor(*hud, seat->function));
    return true;
}

void Unit::GetOff() {
    Chair& seat = *auditorium;
    const Vec3 exit = ExitOf(seat);
    const Quat facing = LookRotation(seat.Forward() * ResetY);
    if (seat.Tool && seat.Tool.Get() == usingWeapon)
        unloadUsingWeapon();
    seat.UnitEsc();
    auditorium = nullptr;
    brains->GetOff(exit, facing);
    Self().SetParent(initialParent);
    Self().SetPose(exit, facing);

    GetAnimator->SetLayerWeight(kWeaponLayer, 1);
    GetAnimator->SetLayerWeight(kCrouchLayer, Crouched ? 1 : 0);
    SetIkTurnsBody(true);
    if (!usingWeapon)
        Switch2MainAvailableWeapon();
    banEnterVehicle.Start();
    if (OperatingInterface* hud = Hud())
        hud->ApplyMode(hud->NormalMode);
    StartRoutine(EnableCollisions(seat.vehicle));
}

Routine Unit::EnableCollisions(Ref<Vehicle> vehicle) {
    co_await WaitSeconds(0.5f);
    if (vehicle && RiddenVehicle() == vehicle)
        co_return;
    if (isAIUnit)
        Self().SetLayer(Layers::kSoldier);
    for (std::size_t i = 0; i < AllHitboxCollider.size(); ++i)
        AllHitboxCollider[i]->Self().SetLayer(hitBoxLayers_[i]);
}

void Unit::ChangeSeat(int targetSeat) {
    const Vehicle* vehicle = RiddenVehicle();
    if (!vehicle || targetSeat < 0 || targetSeat >= int(vehicle->seats.size()) || vehicle->seats[targetSeat]->Using())
        return;
    GetOff();
    GetOn(vehicle->seats[targetSeat]);
}

} // namespace Drevolt
