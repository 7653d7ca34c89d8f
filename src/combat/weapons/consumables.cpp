/*
 * Turns a pull of the trigger into the use of a grenade, an injector or a remote charge. Each
 * `Fire` asks `PullTrigger` whether the pull counts and, where there is an animator, only starts
 * the use animation. The item itself is spent later, in `SpawnThrowable`, `inject` or `SetBomb`,
 * so these check again that there is still a user, ammo or a surface. `holdingFire` and `ammo`
 * from the base class are the state that ties the two halves together.
 */
#include "combat/weapons/consumables.h"

#include "core/progress.h"
#include "core/units/receiving_shots.h"
#include "engine/platform/preferences.h"
#include "engine/scene/tween.h"

namespace Drevolt {
namespace {

constexpr int kFragId = 30, kFlashbangId = 31; ///< the gear whose stock a throw lowers
constexpr float kWickTime = 1;                 ///< s
constexpr int kDoses = 3;
constexpr float kDrainTime = 2;    ///< s
constexpr float kPlacingReach = 2; ///< m

} // namespace

// `ReloadDone` is called directly, without `Reload` and its `FillingTime`, so an empty hand is
// filled from the spares at once.
void Consumable::load() {
    Weapon::load();
    if (IsEmpty())
        ReloadDone();
    if (AIPos && HasAnyAmmo())
        AIPos->SetActive(true);
}

// `CanFire` has to be asked before `holdingFire` is set, because a weapon without `succession`
// refuses while the trigger is held. A long pull therefore counts once. No ammo is taken here.
bool Consumable::PullTrigger() {
    const bool used = CanFire();
    if (used)
        lastFired = Time::Now();
    holdingFire = true;
    return used;
}

void Consumable::UseUp() {
    if (ammo != kEndlessClip)
        --ammo;
    AmmoChanged();
}

// The base sets `ammo` to a full magazine, so the count from before is saved and put back for the
// player. Bots keep the full magazine.
void LongDistanceConsumables::OnStart() {
    const int inHand = ammo;
    Weapon::OnStart();
    if (userIsPlayer) // his come from his stock, and there may be none
        ammo = inHand;
}

void LongDistanceConsumables::Fire(Vec3 direction, bool useMuzzleDirection) {
    if (!PullTrigger())
        return;
    if (animator)
        StartUseAnimation();
    else
        Shoot(direction, useMuzzleDirection);
}

// The weapon may have lost its user since the animation began, as `Drop` clears it.
void LongDistanceConsumables::SpawnThrowable() {
    if (!user)
        return;
    if (molotovR)
        molotovR->SetActive(false);
    Shoot(parameters.sparksPos->Forward(), true);
    // Does nothing if `Shoot` has already begun a reload by way of `AmmoChanged`.
    Reload(false);
    if (AIPos)
        AIPos->SetActive(HasAnyAmmo());
    if (!user->isAIUnit && (shopId == kFragId || shopId == kFlashbangId)) {
        const std::string stock = Progress::GearStockKey(shopId);
        if (Progress::Count(stock) > 0) // a crate's are not from the stock
            Preferences::AddInt(stock, -1);
    }
}

Routine LongDistanceConsumables::ShowFire() {
    SetLit(true);
    co_await WaitSeconds(kWickTime);
    SetLit(false);
}

void LongDistanceConsumables::SetLit(bool lit) {
    for (Object* flame : {molotovL, molotovR})
        if (flame)
            flame->SetActive(lit);
}

void syringes::Fire(Vec3, bool) {
    if (!PullTrigger() || !animator)
        return;
    StartUseAnimation();
    LiquidMesh->SetLocalScale(Vec3(kLiquidScale));
}

// Only the height shrinks, so the liquid sinks without getting thinner. The second tween has no
// duration: after a third of `FillingTime` it sets the mesh back to full in one step.
void syringes::PlayAnime() {
    Tween::Scale(*LiquidMesh, {kLiquidScale, 0, kLiquidScale}, kDrainTime).OnComplete([this] {
        Tween::Scale(*LiquidMesh, Vec3(kLiquidScale), 0).Delay(parameters.FillingTime / 3); // the next one is full
    });
}

void syringes::inject() {
    if (!user || !HasLoadedAmmo())
        return;
    user->AddHp();
    // Runs 1, 2, 0: the third dose wraps the count round, and only then is one injector taken from
    // the ammo.
    count = (count + 1) % kDoses;
    if (count == 0)
        UseUp();
}

void remoter::Fire(Vec3, bool) {
    // Must be read before `PullTrigger`, which sets `holdingFire`. Placing the last charge leaves
    // the clip empty while the trigger may still be down, and without this the same pull would set
    // it off.
    const bool freshPull = !holdingFire;
    if (PullTrigger()) {
        if (animator && (bomb || SurfaceInReach()))
            StartUseAnimation();
    } else if (freshPull && bomb && !HasLoadedAmmo()) { // not the pull that placed it
        SetBomb();
        AmmoChanged();
    }
}

// The user's own hit boxes count as no surface, while those of other units do.
std::optional<RaycastHit> remoter::SurfaceInReach() const {
    auto hit = Physics::Raycast({MuzzlePosition(), parameters.sparksPos->Forward()}, kPlacingReach, Layers::kShootable);
    const ReceivingShots* hitBox = hit ? ReceivingShots::Of(*hit->collider) : nullptr;
    return hitBox && hitBox->parent.Get() == user.Get() ? std::nullopt : hit;
}

void remoter::SetBomb() {
    if (bomb) {
        // `bomb` is already null when the charge explodes, so nothing that runs during the
        // explosion finds it here.
        std::exchange(bomb, nullptr)->Explode();
    } else if (const auto surface = SurfaceInReach(); surface && HasLoadedAmmo()) {
        bomb = dynamic_cast<remoterBomb*>(SpawnBomb(surface->point, surface->normal, &surface->collider->Self()));
        UseUp();
    }
    ShowWhatIsHeld();
}

bullet* remoter::SpawnBomb(Vec3 position, Vec3 normal, Object* parent) {
    bullet& charge = Launch(position, normal);
    // Hung on the object that was hit, so the charge moves along with a vehicle or a door.
    charge.Self().SetParent(parent);
    return &charge;
}

void remoter::OnFrame() {
    Weapon::OnFrame();
    ShowWhatIsHeld(); // a charge also goes with whatever it was stuck to
}

void remoter::ShowWhatIsHeld() {
    if (!animator)
        return;
    animator->SetBool("placed", bomb);
    meshRenderer->Self().SetActive(!bomb && ammo > 0);
    BombRemoter->Self().SetActive(bomb);
}

} // namespace Drevolt
