// The player's trigger and sights.
#include "combat/vehicles/heliport.h"
#include "combat/weapons/weapon.h"
#include "core/layers.h"
#include "core/units/unit.h"
#include "core/world/props.h"
#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/ui/crosshair.h"
#include "menus/loadout/pre_sets_panel.h"
#include "player/global_settings_manager.h"
#include "player/hud/operating_interface.h"
#include "player/pace_simulation_system.h"
#include "player/pause_panel.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

// Scenery belongs to the mask so that a wall in front of an enemy takes the hit and hides him.
constexpr LayerMask kAimedAt = Layers::kScenery | MaskOf(Layers::kSoldier, Layers::kLimb);
constexpr float kTintReach = 1500, kAutoFireReach = 800; // m
constexpr Color kOnEnemy{1, 0, 0, 1};

bool EitherFireButton(bool (*test)(std::string_view)) { return test("Fire1") || test("Fire11"); }
// The object's tag decides between the two ways of firing: HoldToAim if this is true, PressToFire
// if not.
bool AimsWhileHeld(const Weapon* weapon) { return weapon && weapon->Self().tag == Tags::kSpecialFire; }
bool IsNamed(const Weapon& weapon, const char* part) { return weapon.Self().name.find(part) != std::string::npos; }

void TintCrosshair(Color tint) {
    if (Crosshair::instance)
        Crosshair::instance->color = tint;
}

} // namespace

Vec3 PlayerInput::Across() {
    constexpr Vec3 kHipDrift{-0.01f, 0, 0};
    const bool trueAim = Aiming() || !unit->usingWeapon || unit->usingWeapon->newGun;
    return fpsCamera->Forward() + (trueAim ? Vec3{} : kHipDrift);
}

// The panel only masks aimstate, so he is aiming again once it closes.
bool PlayerInput::Aiming() { return aimstate && !PreSetsPanel::IsOpen(); }
bool PlayerInput::Reload() { return Input::Held("Reload") && !PreSetsPanel::IsOpen(); }
bool PlayerInput::IsReloading() const { return unit->usingWeapon && unit->usingWeapon->reloading; }

// Also does the trigger's housekeeping: the button's size, the touch pad, the crosshair's tint and
// the aim.
bool PlayerInput::Attack() {
    constexpr Vec2 kBlink{10};
    const bool held = EitherFireButton(Input::Held), released = EitherFireButton(Input::WentUp);
    RectOf(*Hud().Fire1).size = EitherFireButton(Input::WentDown) ? kBlink : OperatingInterface::kFireButtonSize;
    Hud().touchPad->swipeIn = held; // the finger on the trigger also aims
    // Evaluated before the vetoes below, so that aim and tint stay current even in frames when he
    // may not fire.
    const bool wanted = AimsWhileHeld(unit->usingWeapon) ? HoldToAim(held, released) : PressToFire(held);
    return wanted && MayFire() && !PreSetsPanel::IsOpen();
}

// After a sprint the trigger stays dead until the process that OnFrame restarts in each sprinting
// frame has run out.
bool PlayerInput::MayFire() { return !PausePanel::IsOpen() && !isRush() && sprintCannotFireProcess.TrueEnd(); }

bool PlayerInput::PressToFire(bool pressed) {
    attackDir = Vec3(Screen::Size() / 2.0f, 0);
    // Has to be set before EnemyUnderCrosshair, which probes along it.
    attackRay = {fpsCamera->Position(), fpsCamera->Forward()};
    const bool canAutoFire = unit->usingWeapon && unit->usingWeapon->canAutoFire;
    const bool onEnemy = MayFire() && EnemyUnderCrosshair(kTintReach);
    TintCrosshair(onEnemy ? kOnEnemy : kWhite);
    // The tint reaches further than auto-fire: an enemy 1000 m away turns the crosshair red but
    // draws no shot, while one at 500 m does both if the weapon and the setting allow it.
    return pressed || (onEnemy && canAutoFire && GlobalSettingsManager::GetSetting().autoFire &&
                       EnemyUnderCrosshair(kAutoFireReach));
}

bool PlayerInput::EnemyUnderCrosshair(float reach) const {
    // From just ahead of his own head, whose hit box may be in front of the eye.
    constexpr float kOwnBody = 0.6f; ///< m
    // Only the nearest hit counts, and it must carry the red tag.
    const auto hit = Physics::Raycast({attackRay.At(kOwnBody), attackRay.direction}, reach, kAimedAt);
    return hit && hit->collider->HasTag(Tags::kRed);
}

// Holding raises the weapon and letting go fires it. On the call of the release SkipFrame goes
// from 0 to 1 and the aim stays; the next call finds 1 and lowers it. It counts calls, not frames.
bool PlayerInput::HoldToAim(bool held, bool released) {
    TintCrosshair(kWhite);
    if (held) {
        aimstate = true;
        SkipFrame = 0;
    } else if (aimstate && SkipFrame++ > 0) { // the shot of the release still leaves from the sights
        aimstate = false;
    }
    // Passes the new stance on before IsMoving is asked below.
    PoseWeapon();
    // While the weapon is still coming up only a release counts; once it has settled, holding is
    // enough.
    if (isMiniGun)
        return pose_.IsMoving() ? released : held;
    // A tap too short for the sights to settle fires nothing.
    return released && !pose_.IsMoving();
}

void PlayerInput::UpdateAim() {
    // Weapons that aim while held are left out, because HoldToAim governs their aimstate.
    if (Input::WentDown("Fire2") && unit->usingWeapon && !AimsWhileHeld(unit->usingWeapon))
        aimstate = !aimstate;
    Highlight(*Hud().AimBtn, aimstate);
    if (Crosshair::instance)
        Crosshair::instance->canvas->SetEnabled((!aimstate || isGUSTAF) && !isOldAndCheapDevice && !unit->WhetherDead);
}

void PlayerInput::PoseWeapon() {
    using Stance = WeaponPose::Stance;
    Weapon* weapon = unit->usingWeapon;
    const bool inHands = weapon && weapon->Self().Parent() == fpsItemContainer; // a mounted gun stays on its mount
    // Aiming outranks running. With nothing in his hands the pose holds null.
    pose_.Hold(inHands ? weapon : nullptr, aimstate ? Stance::Aimed : isRush() ? Stance::Running : Stance::Hip);
}

// Needs a weapon, never null. The two flags come from parts of the object's name, so renaming the
// object changes how it behaves.
void PlayerInput::ChangeGun(Weapon* weapon) {
    SetGunFov(weapon);
    isGUSTAF = IsNamed(*weapon, "GUSTAF");
    isMiniGun = IsNamed(*weapon, "MiniGun");
    aimstate &= weapon->canAim; // there would be no button to lower it with
    Hud().ShowHeldWeapon(weapon);
}

void PlayerInput::SetGunFov(const Weapon* weapon) {
    constexpr float kUnarmedZoom = 45, kCockpitField = 75, kCockpitZoom = 50; // degrees
    // Depends on seat_, so GetOn sets it before calling here and GetOff clears it first. In a
    // helicopter seat where he cannot use his own weapon, the cockpit's fields replace the
    // sight's.
    if (seat_ && !seat_->CanUseTool() && seat_->vehicle.As<heliport>())
        Shoulder->SetFov(kCockpitField, kCockpitZoom);
    else
        Shoulder->SetAimFov(weapon ? weapon->parameters.SightField : kUnarmedZoom);
}

void PlayerInput::CloseFPSRender() {
    if (unit->usingWeapon)
        unit->usingWeapon->Hide();
}

void PlayerInput::OpenFPSRender() {
    if (unit->usingWeapon)
        unit->usingWeapon->Show();
}

void PlayerInput::Backlash(Vec3 impulse) {
    Shoulder->ApplyRecoil(impulse);
    // The view recoils in any case; the snap needs the values of a weapon in use.
    if (const Weapon* weapon = unit->usingWeapon)
        Shoulder->ApplyWeaponSnap(weapon->parameters.rebound, weapon->parameters.reboundTime,
                                  weapon->parameters.reboundCount);
}

// One source serves all such shots, so it is moved and tuned before it plays.
void PlayerInput::ShootSound(Vec3 position, float pitch) {
    SeArry->Self().SetPosition(position);
    SeArry->audioSource->pitch = pitch;
    SeArry->AudioPlay();
}

} // namespace Drevolt
