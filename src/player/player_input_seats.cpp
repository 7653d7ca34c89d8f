// The player in vehicles: boarding, leaving, changing seat and view, and steering.
#include "combat/vehicles/carrier_weapons.h"
#include "combat/vehicles/heliport.h"
#include "core/layers.h"
#include "core/units/unit.h"
#include "engine/input/input.h"
#include "player/global_settings_manager.h"
#include "player/hud/operating_interface.h"
#include "player/player_input.h"
#include "player/rig/first_person_controller.h"

namespace Drevolt {
namespace {

constexpr float kSeatReach = 3; ///< m
constexpr Vec3 kSeatedEye{0, 0.85f, 0.2f};
constexpr float kExitHop = 0.8f; ///< m from the exit point up to the capsule's middle

enum SeatIconIndex { kDriverIcon, kSeatIcon, kLeaveIcon };

float SignOf(bool inverted) { return inverted ? -1 : 1; }

} // namespace

Vec2 PlayerInput::CarMove() { return {Input::Axis("Horizontal"), Input::Axis("Vertical")}; }

Vec4 PlayerInput::HelicopterMove() {
    constexpr int kStickYaws = 0, kOwnAxes = 2;
    constexpr float kYawGain = 30, kRollGain = 20, kPitchGain = 30;
    const GlobalSettingsManager::Setting& options = GlobalSettingsManager::GetSetting();
    const float sensitivity = options.TouchSensitivity * options.pilotStateSensitivity;
    if (options.helInpuType == kOwnAxes)
        return {sensitivity * Input::Axis("Helicopter Yaw") * SignOf(options.pilotInvertY) * kYawGain,
                Input::Axis("Helicopter Throttle") * SignOf(options.pilotInvertW),
                sensitivity * Input::Axis("Helicopter Roll") * SignOf(options.pilotInvertZ) * kRollGain,
                sensitivity * Input::Axis("Helicopter Pitch") * SignOf(options.pilotInvertX) * kPitchGain};

    const Vec2 stick = CarMove();
    const Vec2 look = Vec2{Input::Axis("Mouse X"), -Input::Axis("Mouse Y") * SignOf(options.pilotInvertX)} *
                      (Aiming() ? 0 : sensitivity);
    if (options.helInpuType == kStickYaws)
        return {stick.x, stick.y, look.x * kRollGain, look.y * kPitchGain};
    return {look.x * kYawGain, stick.y, stick.x * kRollGain, look.y * kPitchGain};
}

Collider* PlayerInput::SeatInReach() const {
    const Ray gaze = unit->stumble
                         ? Ray{unit->GetCenterPosition(), tpsCamera->Forward() + 0.2f * tpsCamera->Self().Up()}
                         : Ray{fpsCamera->Position(), fpsCamera->Forward()};
    const auto hit = Physics::Raycast(gaze, kSeatReach, MaskOf(Layers::kSeat));
    return hit ? hit->collider.Get() : nullptr;
}

void PlayerInput::UpdateUseButton() {
    TouchButton& use = *Hud().UseBtn;
    const Collider* offered = seat_ ? nullptr : SeatInReach();
    use.Self().SetActive(seat_ || offered);
    if (use.Self().IsActiveSelf())
        use.SetSprite(Hud().SeatIcon[seat_                                ? kLeaveIcon
                                     : offered->HasTag(Tags::kDriverSeat) ? kDriverIcon
                                                                          : kSeatIcon]);
}

void PlayerInput::checkCanGetOn() {
    if (const Collider* offered = SeatInReach(); offered && unit->GetOn(offered->Get<Chair>()))
        cannotLeaveProcess.Start();
}

void PlayerInput::UseSeat() {
    if (seat_) {
        if (cannotLeaveProcess.TrueEnd())
            unit->GetOff();
    } else if (unit->CanGetOn()) {
        checkCanGetOn();
        if (seat_ && seat_->function != Chair::functions::Gunner)
            SetViewOutside(!IsViewOutside());
    }
}

void PlayerInput::TakeNextSeat() {
    // The first free one from where the last change left off, so that every press that can move him does.
    const Refs<Chair>& seats = seat_->vehicle->seats;
    const Chair* before = seat_;
    for (std::size_t tried = 0; tried < seats.size() && seat_ == before; ++tried) {
        CarSlotID %= int(seats.size());
        unit->ChangeSeat(CarSlotID++);
    }
}

bool PlayerInput::HasOutsideView() const {
    if (!seat_ || !seat_->Tool || seat_->Tool.As<CarrierMachineGun>()) // that is only ever seen over its own sights
        return false;
    return seat_->Tool.As<TankMachineGun>() || seat_->vehicle.As<heliport>();
}

bool PlayerInput::IsViewOutside() const {
    if (const auto* cannon = seat_->Tool.As<TankMachineGun>())
        return !cannon->FPSMode;
    const auto* helicopter = seat_->vehicle.As<heliport>();
    return helicopter && helicopter->TPSCamera && helicopter->TPSCamera->IsEnabled();
}

void PlayerInput::SetViewOutside(bool outside) {
    const Vehicle& vehicle = *seat_->vehicle;
    const auto* helicopter = seat_->vehicle.As<heliport>();
    if (auto* cannon = seat_->Tool.As<TankMachineGun>()) {
        cannon->FPSMode = !outside;
        if (const Object* point = outside ? vehicle.TpsPoint : vehicle.FpsPoint)
            cannon->GetCamera->Self().SetPose(point->Position(), point->Rotation());
    } else if (seat_->Tool && helicopter && helicopter->TPSCamera) {
        if (!outside)
            RestHullView();
        helicopter->TPSCamera->SetEnabled(outside);
        outside ? CloseAllCamera() : SetFpsView();
    } else {
        return;
    }
    if (seat_->UI)
        seat_->UI->SetActive(!outside && seat_->Using());
}

/// A gun under the nose that follows the gunner's look would leave the view behind the hull, and the crosshair in its
/// middle, pointing elsewhere. So the view swings round to the gun's heading and looks at where its line meets the
/// world: the crosshair then shows where the rounds go, near or far.
void PlayerInput::SwingHullViewWithGun() {
    constexpr float kAimReach = 500;                         ///< m; beyond, the aim hardly moves
    constexpr float kLensRadius = 0.3f, kOffTheWall = 0.15f; ///< m
    const auto* helicopter = seat_->vehicle.As<heliport>();
    const auto* gun = seat_->Tool.As<CarrierCameraWeapon>();
    if (!helicopter || !helicopter->TPSCamera || !gun || !helicopter->TPSCamera->IsEnabled())
        return RestHullView();
    Object& view = helicopter->TPSCamera->Self();
    if (swungView_.Get() != &view) {
        RestHullView();
        swungView_ = view;
        viewRestPosition_ = view.LocalPosition();
        viewRestRotation_ = view.LocalRotation();
    }
    const Object& muzzle = *gun->parameters.sparksPos;
    const Ray line{muzzle.Position(), muzzle.Forward()};
    const auto struck = Physics::Raycast(line, kAimReach, Layers::kShootable);
    const Vec3 target = struck ? struck->point : line.At(kAimReach);

    // Swung round the hull as far as the view rests behind it, and lifted as the gun dips.
    const Vec3 pivot = helicopter->Self().Position() + kUp * viewRestPosition_.y;
    const Vec3 behind = -line.direction;
    const Ray back{pivot, behind};
    const float distance = -viewRestPosition_.z;
    const auto wall = Physics::CastSphere(back, kLensRadius, distance, Layers::kGround);
    const Vec3 eye = wall ? wall->point + wall->normal * kOffTheWall : back.At(distance);
    view.SetPose(eye, LookRotation(target - eye));
}

void PlayerInput::RestHullView() {
    if (swungView_)
        swungView_->SetLocalPose(viewRestPosition_, viewRestRotation_);
    swungView_ = nullptr;
}

void PlayerInput::GetOn(Chair* seat) {
    seat_ = seat;
    firstPerson->DisableCharacterController();
    firstPerson->SetMouseEnabled(seat->function != Chair::functions::Pilot);
    fpsCameraParent->SetParent(&seat->Self());
    fpsCameraParent->SetLocalPose(kSeatedEye, {});
    if (!seat->CanUseTool()) {
        SetGunFov(nullptr);
        CloseFPSRender();
        aimstate = false;
        Hud().ShowHeldWeapon(nullptr);
    }
    Hud().OpenCarUI(seat->vehicle->GetHealthRatio(), true);
}

void PlayerInput::GetOff(Vec3 exitPosition, Quat flatFacing) {
    // However he leaves, by choice, thrown out or dead, the vehicle's outside view ends.
    if (IsViewOutside())
        SetViewOutside(false);
    seat_ = nullptr;

    firstPerson->EnableCharacterController();
    firstPerson->SetMouseEnabled(true);
    Self().SetPose(exitPosition + kUp * kExitHop, flatFacing);
    fpsCameraParent->SetParent(&Self());
    fpsCameraParent->SetLocalPose(fpsRelativePosition, {});
    SetGunFov(unit->usingWeapon);
    OpenFPSRender();
    Hud().CloseCarUI(true);
}

} // namespace Drevolt
