// The player's frame, and how he moves on foot.
#include "player/player_input.h"

#include "combat/weapons/weapon.h"
#include "core/layers.h"
#include "core/units/unit.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/platform/device.h"
#include "engine/scene/scenes.h"
#include "player/global_settings_manager.h"
#include "player/hud/operating_interface.h"
#include "player/pace_simulation_system.h"
#include "player/rig/background_camera.h"
#include "player/rig/first_person_controller.h"

namespace Drevolt {
namespace {

// A sight of exactly this field does not count as scoped, since UpdateLook tests for less.
constexpr float kScopedField = 30; ///< degrees; a narrower sight slows the look down
// Half the difference in height, (1.8 - 0.5) / 2 = 0.65 m: how far the capsule's middle has to
// move for its foot to stay where it is.
constexpr float kRise = (PlayerInput::kStandingHeight - PlayerInput::kCrouchedHeight) / 2;

bool IsOldPhone() {
    const std::array models{"iPhone4", "iPhone5", "iPhone6", "iPhone7"};
    return std::ranges::any_of(
        models, [](const char* model) { return Device::Current().model.find(model) != std::string::npos; });
}

bool PocketWasPressed(int pocket) {
    for (int bar = 0; bar < OperatingInterface::kWeaponBars; ++bar)
        if (Input::WentDown(OperatingInterface::PocketButtonName(bar, pocket)))
            return true;
    return false;
}

} // namespace

OperatingInterface& PlayerInput::Hud() { return *OperatingInterface::instance; }

void PlayerInput::Highlight(TouchButton& button, bool on) {
    constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    button.SetColor(on ? kYellow : kWhite);
}

void PlayerInput::OnCreate() {
    instance = this;
    Group = unit->team;
    firstPerson = Get<FirstPersonController>();
    character = Get<CharacterCapsule>();
    fpsCameraParent = fpsCamera->Self().Parent();
    // Kept because GetOn hangs this parent under the seat, and GetOff needs the offset to put it
    // back.
    fpsRelativePosition = fpsCameraParent->LocalPosition();
    Scenes::Loaded().Subscribe(this, [this](const SceneInfo&) { OnsceneLoaded(); });
    StandUp();
    isOldAndCheapDevice = IsOldPhone();
}

void PlayerInput::OnStart() {
    BackgroundCamera::Switch(true);
    unitInitPos = unit->Self().LocalPosition();
    FaceTheFront(); // his first life; later ones look wherever he last did
    // A new push of the stick begins at a walk, so sprint has to be pressed again once he is
    // moving.
    Hud().Joystick->Get<TouchJoystick>()->moveStarted.Subscribe(this, [this] { rushState = false; });
    // Holds until Generation calls CanMove.
    BanMove();
    LoadLevel();
}

void PlayerInput::OnFrame() {
    firstPerson->sprinting = isRush();
    if (firstPerson->sprinting)
        sprintCannotFireProcess.Start();
    // The button shows whether he really sprints, not whether rushState is on.
    Highlight(*Hud().Sprint, firstPerson->sprinting);
    Shoulder->lean = baseLateral();
    UpdateAim();
    UpdateLook();
    if (Input::WentDown("RebornButton"))
        unit->Damage(2 * Unit::kFull, 2 * Unit::kFull, true, unit->GetCenterPosition(), kForward, {}, false);
    if (canMove)
        CheckInputLoop();
    UpdateUseButton();
    Hud().ViewBtn->Self().SetActive(HasOutsideView());
    if (Input::WentDown("Use") && !unit->WhetherDead)
        UseSeat();
    // Comes after the input and the seats, so that the pose follows the weapon and the aim that
    // they leave behind.
    PoseWeapon();
}

void PlayerInput::CheckInputLoop() {
    for (int pocket = 0; pocket < Unit::kPockets; ++pocket)
        if (PocketWasPressed(pocket))
            unit->ChangeWeapon(pocket);
    // Only records the wish, which Squat reports; the capsule changes in BeginSquat and SquatOver.
    squatInput ^= Input::WentDown("Crouch");
    if (Input::WentDown("TPS") && HasOutsideView())
        SetViewOutside(!IsViewOutside());
    if (seat_ && Input::WentDown("ChangeSeat"))
        TakeNextSeat();
}

void PlayerInput::UpdateLook() {
    const GlobalSettingsManager::Setting& options = GlobalSettingsManager::GetSetting();
    const bool aiming = unit->isAiming && unit->usingWeapon;
    const bool scoped = aiming && unit->usingWeapon->parameters.SightField < kScopedField;
    firstPerson->SetMouseSensitivityMultiplier(options.TouchSensitivity * (scoped ? options.AimStateSensitivity : 1),
                                               options.TouchInvert);
    aiming ? Shoulder->Aim() : Shoulder->StopAim();
    Hud().Hitmarker2->Self().SetActive(!aiming);
}

// He falls down only after an unbroken spell in the air. A step on the ground, stumbling, dead,
// seated or with the capsule switched off starts the count again.
void PlayerInput::OnPhysicsStep() {
    if (!character->IsEnabled() || character->IsGrounded() || unit->stumble || unit->WhetherDead || unit->IsGetOn())
        hasNotBeenGroundedProcess.Start();
    else if (hasNotBeenGroundedProcess.TrueEnd())
        unit->FallDown();
}

void PlayerInput::AllowMoving(bool allowed) {
    character->SetEnabled(allowed);
    firstPerson->inputEnabled = canMove = allowed;
}

Vec3 PlayerInput::Speed() { return firstPerson->Velocity(); }
bool PlayerInput::OnGround() { return firstPerson->OnGround(); }
float PlayerInput::baseLateral() { return isRush() ? 0 : Input::Axis("Lean"); }

Vec3 PlayerInput::SwimMove() {
    return tpsCamera->Forward() * Input::Axis("Vertical") + tpsCamera->Self().Right() * Input::Axis("Horizontal");
}

// Asked several times a frame, by OnFrame, baseLateral, MayFire and PoseWeapon among others, yet
// one press may flip the switch only once.
bool PlayerInput::isRush() {
    // The exchange yields the frame of the previous press. Pressed in frame 100, the first call
    // gets an older number and toggles; the next call gets 100 and leaves the switch alone.
    if (Input::WentDown("Sprint") && std::exchange(sprintPressFrame_, Time::FrameCount()) != Time::FrameCount())
        rushState = !rushState;
    // These conditions only suspend the sprint: rushState stays on, so he runs again when, say, a
    // reload ends.
    return rushState && !Squat() && !Aiming() && !IsReloading() && !unit->IsGetOn();
}

void PlayerInput::SetHeight(float height) {
    character->height = height;
    // The rig's origin is the capsule's middle, so the feet hang 0.9 m below it when he stands and
    // 0.25 m when he crouches.
    feet->SetLocalPosition(kDown * height / 2.0f);
    Squating = height < kStandingHeight;
    Highlight(*Hud().CrouchBtn, Squating);
}

void PlayerInput::BeginSquat() {
    SetHeight(kCrouchedHeight);
    firstPerson->Lift(-kRise); // the capsule shrinks about its middle
}

// Returns false, and leaves him crouched, while something overhead is in the way. If he is not
// crouched the probe is skipped.
bool PlayerInput::SquatOver() {
    constexpr LayerMask kCeilings = MaskOf(Layers::kDefault, Layers::kVehicle);
    constexpr float kClearOfFloor = 0.05f; ///< m
    const Ray upwards{unit->GetPosition() + kUp * kClearOfFloor, kUp};
    // The ray is shortened by its head start, 1.8 - 0.05 = 1.75 m, so that it ends at standing
    // height.
    if (Squating && Physics::Raycast(upwards, kStandingHeight - kClearOfFloor, kCeilings))
        return false;
    StandUp();
    return true;
}

void PlayerInput::StandUp() {
    // Must be tested before SetHeight clears the flag. It also makes a second call harmless: one
    // who already stands is not raised again.
    if (Squating)
        firstPerson->Lift(kRise);
    SetHeight(kStandingHeight);
    squatInput = false;
}

// A balance damage of 50 shakes the view by 50 / 6, about 8.3 degrees, in ceil(50 / 20) = 3 jolts.
// Values of 5 or less are not felt.
void PlayerInput::behurt(float damage, float balanceDamage, Vec3, Vec3, Vec3) {
    constexpr float kFelt = 5, kBalancePerDegree = 6, kBalancePerJolt = 20;
    if (balanceDamage > kFelt)
        Shoulder->ApplyScreenshake(balanceDamage / kBalancePerDegree, int(std::ceil(balanceDamage / kBalancePerJolt)));
    if (damage > kFelt)
        Shoulder->KickCamera({Random::Range(5, 10), Random::Range(-10, 10), Random::Range(-5, 5)});
}

} // namespace Drevolt
