/*
 * Handles the spare ammunition, sight camera and aiming of weapons mounted on a carrier. Each
 * level calls its base first and then adds its own part, so ammunition and camera are set up
 * before a gun turns. The frame steps stop early without a `user`. Bots and the player share one
 * path for turning: Swing makes a swing out of either's aim, and the guns limit it before applying
 * it.
 */
#include "combat/vehicles/carrier_weapons.h"

#include "combat/projectiles/bullet.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "player/global_settings_manager.h"
#include "player/player_input.h"

namespace Drevolt {

void CarrierWeapon::OnCreate() {
    Weapon::OnCreate();
    spareAmmo = parameters.SpareMagazines;
}

int CarrierWeapon::RemoveSpareAmmo(int count) {
    if (HasInfiniteSpareAmmo())
        return count;
    // Asking for 30 with 12 left gives 12; a negative count gives 0 and leaves the store as it
    // was.
    const int taken = std::max(std::min(count, spareAmmo), 0);
    spareAmmo -= taken;
    return taken;
}

void CarrierWeapon::load() {
    Weapon::load();
    // Checked after the base has loaded, so that a weapon that comes up empty begins to refill at
    // once.
    if (!HasLoadedAmmo() && parameters.IsFillOnFire)
        Reload(true);
}

void CarrierCameraWeapon::OnCreate() {
    constexpr float kOverTheMainView = 50;
    CarrierWeapon::OnCreate();
    GetCamera = Self().GetInTree<Camera>();
    GetCamera->SetEnabled(false);
    GetCamera->depth = kOverTheMainView;
}

void CarrierCameraWeapon::OnFrame() {
    CarrierWeapon::OnFrame();
    if (!user)
        return;
    Self().SetRotation(LookRotation(user->brains->Across()));
    const Vec3 angles = Self().LocalEuler();
    // Limited in local angles, so that the range follows the carrier's tilt. DeltaAngle turns 350
    // degrees into -10, without which the signed limits would not fit.
    Self().SetLocalEuler({Clamp(DeltaAngle(0, angles.x), minParabola, maxParabola), angles.y, angles.z});
    // Rebuilt from the forward direction alone, which takes out any roll that the mount passed on.
    Self().SetRotation(LookRotation(Forward()));
}

void CarrierCameraWeapon::SetAiming(bool aimed) {
    CarrierWeapon::SetAiming(aimed);
    // A bot may aim too, but must not switch a camera onto the player's screen.
    if (IsHeldByPlayer())
        GetCamera->SetEnabled(aimed);
}

void CarrierCameraWeapon::unload() {
    CarrierWeapon::unload();
    GetCamera->SetEnabled(false);
}

void SwivelWeapon::load() {
    CarrierWeapon::load();
    if (!IsHeldByPlayer() || !PlayerInput::instance)
        return;
    // The player's other cameras close before this one opens; unload reverses it.
    PlayerInput::instance->CloseAllCamera();
    GetCamera->SetEnabled(true);
}

void SwivelWeapon::unload() {
    CarrierWeapon::unload();
    GetCamera->SetEnabled(false);
    if (IsHeldByPlayer() && PlayerInput::instance)
        PlayerInput::instance->OpenCamaras();
}

Vec2 SwivelWeapon::Swing(float botGain, float playerGain) const {
    if (!user)
        return {};
    // The aim as seen from the muzzle: its sideways and upward parts shrink to nothing as the
    // barrel lines up, so the swing fades out by itself.
    if (user->isAI)
        return Vec2(parameters.sparksPos->DirectionToLocal(user->brains->Across())) * botGain;
    const auto& setting = GlobalSettingsManager::GetSetting();
    // TouchInvert flips the vertical part alone.
    const Vec2 swipe{Input::Axis("Mouse X"), Input::Axis("Mouse Y") * (setting.TouchInvert ? -1 : 1)};
    return swipe * setting.TouchSensitivity * playerGain;
}

void CarrierMachineGun::OnFrame() {
    constexpr float kFastestSwing = 10, kHighest = -40, kLowest = 15; // degrees
    SwivelWeapon::OnFrame();
    if (!user)
        return;
    // Limits the length and keeps the direction: a swing of (30, 40) becomes (6, 8).
    const Vec2 swing = ClampLength(control(), kFastestSwing);
    baseTransform->SetLocalEuler(baseTransform->LocalEuler() + Vec3{0, swing.x, 0});
    const Vec3 angles = gunTransform->LocalEuler();
    // Up is negative here, so the upward swing is subtracted: from -35 degrees, a swing of 8 stops
    // at -40.
    gunTransform->SetLocalEuler({Clamp(DeltaAngle(0, angles.x - swing.y), kHighest, kLowest), angles.y, angles.z});
}

void TankMachineGun::OnCreate() {
    SwivelWeapon::OnCreate();
    GetRigidbody = Self().GetInParents<RigidBody>();
}

void TankMachineGun::OnFrame() {
    constexpr float kFastestSwing = 5; // degrees
    SwivelWeapon::OnFrame();
    if (!towerJoint || !user)
        return;
    // Limited for each axis on its own: (30, 40) becomes (5, 5).
    const Vec2 swing = glm::clamp(GetInput(), -kFastestSwing, kFastestSwing);
    // Moves the targets of the joints and leaves the turning to physics. Keeping the cannon's
    // target within the joint's limits stops it from running on past them, so the opposite swing
    // acts at once.
    towerJoint->targetRotation = FromEuler(ToEuler(towerJoint->targetRotation) - Vec3{0, swing.x, 0});
    cannonJoint->targetAngle =
        Clamp(cannonJoint->targetAngle - swing.y, cannonJoint->limits.min, cannonJoint->limits.max);
}

bullet* TankMachineGun::SpawnProjectile(Vec3 direction) {
    const Object& muzzle = *parameters.sparksPos;
    // Pushes the vehicle back along the barrel with a random part added. Applied at the muzzle and
    // not at the centre of mass, it can also rock the vehicle.
    const Vec3 kick = Random::InUnitSphere() * parameters.floatingRecoil - muzzle.Forward() * parameters.recoil;
    GetRigidbody->AddForceAt(kick, muzzle.Position(), ForceKind::Impulse);
    return SwivelWeapon::SpawnProjectile(direction);
}

bullet* DualWeapon::SpawnProjectile(Vec3 direction) {
    // Read before the index moves on, so this shot uses the present muzzle and the next one the
    // following: two muzzles go 0, 1, 0. The list must not be empty, as its size is the divisor.
    const Vec3 muzzle = MuzzlePosition();
    MuzzleIndex = (MuzzleIndex + 1) % int(muzzles.size());
    return &Launch(muzzle, direction);
}

// Launches nothing and takes no ammunition here; it still records its time as a shot. Needs a
// `user` when `expose` is set.
void whistle::Shoot(Vec3, bool) {
    if (parameters.expose)
        user->AttractHatred();
    _audio->Play();
    lastFired = Time::Now();
}

} // namespace Drevolt
