/*
 * Runs the lock of the launcher from frame to frame. `OnLateFrame` follows either the marked point
 * or the best vehicle, and both ways use the same two timers: `lockOnAction` measures how long the
 * lock takes, and `lockOnStayAction` how long it is kept after its target is lost. `Fire` reads
 * the result: with a lock it shoots, and without one it marks a point on the ground.
 * `SpawnProjectile` then hands the target to the missile.
 */
#include "combat/weapons/javelin.h"

#include "combat/projectiles/missiles.h"
#include "combat/vehicles/vehicle.h"
#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "engine/render/camera.h"

namespace Drevolt {
namespace {

void Mark(Image& marker, std::optional<Vec3> point) {
    const Camera* camera = Camera::Main();
    marker.SetEnabled(point && camera);
    if (marker.IsEnabled())
        RectOf(marker).SetScreenPosition(camera->WorldToScreen(*point));
}

} // namespace

void Javelin::Fire(Vec3 direction, bool useMuzzleDirection) {
    if (HasLock()) {
        sniper::Fire(direction, useMuzzleDirection);
        return Reload(false);
    }
    // A mark stays where it is until the weapon is aimed anew or drawn again; further pulls do not
    // move it.
    if (hasManualTarget)
        return;
    const Ray sight{pointSampler->Position(), pointSampler->Forward()};
    if (const auto hit = Physics::Raycast(sight, MAX_DISTANCE, Layers::kGround)) {
        manualTargetPoint = hit->point;
        hasManualTarget = true;
    }
}

void Javelin::SetAiming(bool aimed) {
    sniper::SetAiming(aimed);
    if (aimed)
        hasManualTarget = false;
}

void Javelin::load() {
    sniper::load();
    hasManualTarget = false;
    // Filled at once when drawn, without the reload time.
    if (IsEmpty())
        ReloadDone();
}

bullet* Javelin::SpawnProjectile(Vec3 direction) {
    auto& missile = dynamic_cast<JavelinMissile&>(*sniper::SpawnProjectile(direction));
    // A marked point goes before a vehicle. The direct path is only for a vehicle that has a
    // driver.
    if (hasManualTarget) {
        missile.targetPoint = manualTargetPoint;
    } else if (target) {
        missile.target = target->Self();
        if (target->HasDriver() && target->directJavelinPath)
            missile.ForceDirectMode();
    }
    return &missile;
}

bool Javelin::IsInFov(Vec3 point) const {
    return Dot(pointSampler->Forward(), Normalized(point - Position())) > LOCK_ON_DOT;
}

Refs<Vehicle> Javelin::GetSortedTargets() const {
    // A copy, so that filtering and sorting leave the manager's own list as it is.
    Refs<Vehicle> vehicles = UnitManager::instance->vehicles;
    std::erase_if(vehicles, [&](const Vehicle* vehicle) { return !vehicle || vehicle == user->RiddenVehicle(); });
    std::ranges::sort(vehicles, {}, [&](const Vehicle* vehicle) {
        const bool enemy = vehicle->HasDriver() && vehicle->Driver()->team != user->team;
        // False sorts before true, so a vehicle with an enemy driver at 400 m comes before an
        // empty one at 20 m. Distance decides only within each group.
        return std::pair{!enemy, DistanceSquared(vehicle->Position(), Position())};
    });
    return vehicles;
}

Vehicle* Javelin::FindTarget() const {
    for (Vehicle* vehicle : GetSortedTargets()) {
        // The way is measured from the weapon but the ray starts at the muzzle. Anything on the
        // mask along it rules the vehicle out.
        const Vec3 way = vehicle->Position() - Position();
        if (IsInFov(vehicle->Position()) && !Physics::Raycast({MuzzlePosition(), way}, Length(way), TARGET_LOS_MASK))
            return vehicle;
    }
    return nullptr;
}

void Javelin::OnLateFrame() {
    if (!user)
        return;
    if (!aiming) {
        target = nullptr;
        lockingOnManualTarget = false;
    } else if (hasManualTarget) {
        TrackManualTarget();
    } else {
        TrackVehicles();
    }
    if (userIsPlayer)
        ShowMarkers();
}

void Javelin::TrackVehicles() {
    lockingOnManualTarget = false;
    // While a complete lock still has the same best candidate, the stay timer is started again
    // each frame. When the candidate changes, `SwitchTo` refuses until that timer has run out.
    Vehicle* candidate = FindTarget();
    if (candidate != target)
        SwitchTo(candidate);
    else if (HasLock())
        lockOnStayAction.Start();
}

void Javelin::TrackManualTarget() {
    if (IsInFov(manualTargetPoint))
        lockOnStayAction.Start();
    // The point has been out of the cone for the whole stay time, so the search goes over to
    // vehicles although the mark remains.
    if (lockOnStayAction.TrueEnd()) {
        lockingOnManualTarget = false;
        if (Vehicle* candidate = FindTarget(); candidate != target)
            SwitchTo(candidate);
        return;
    }
    target = nullptr;
    // Only the first frame on the point starts the lock timer; starting it each frame would keep
    // the lock from ever completing.
    if (!std::exchange(lockingOnManualTarget, true))
        lockOnAction.Start();
}

void Javelin::SwitchTo(Vehicle* candidate) {
    if (!lockOnStayAction.TrueEnd())
        return;
    target = candidate;
    // Both callers have cleared `lockingOnManualTarget`, so this asks whether there is a new
    // vehicle. With none, the timer is stopped.
    if (IsLocking())
        lockOnAction.Start();
    else
        lockOnAction.Kill();
}

void Javelin::ShowMarkers() {
    std::optional<Vec3> locked;
    if (IsLocking())
        locked = hasManualTarget ? manualTargetPoint : target->Position();
    Mark(*lockImage, locked);
    lockImage->sprite = HasLock() ? lockedTexture : lockingTexture;
    crosshair->SetEnabled(!HasLock() && !hasManualTarget);
    Mark(*targetImage, aiming && hasManualTarget ? std::optional(manualTargetPoint) : std::nullopt);
}

} // namespace Drevolt
