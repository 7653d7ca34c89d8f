/*
 * Puts the base projectile's steps together anew for quiet rounds, a flame emitter and supply
 * crates. Quiet rounds share Strike and then each end in their own way. The flame casts on physics
 * steps instead of flying, while crates move with their rigid body, serve on a repeating timer and
 * end by the LifeTime that the base OnStart sets.
 */
#include "combat/projectiles/special_projectiles.h"

#include "core/match/unit_manager.h"
#include "core/units/receiving_shots.h"
#include "core/units/unit.h"

namespace Drevolt {
namespace {

constexpr float kStuckTime = 3;    ///< s
constexpr float kFlameReach = 8;   ///< m
constexpr float kSupplyPeriod = 3; ///< s
constexpr float kSupplyRange = 6;  ///< m

} // namespace

RaycastHit QuietProjectile::Strike(const Ray& ray, const RaycastHit& surface) {
    // Callers get the hit behind the cover, so an arrow sticks there and a slug bursts there.
    const RaycastHit hit = Pierce(ray, surface);
    HurtSoldier(hit);
    Push(hit);
    SoundNearMiss(hit.point);
    return hit;
}

void Arrow::OnStart() {
    FallingMultiplier = 1;
    bullet::OnStart();
}

void Arrow::OnFrame() {
    bullet::OnFrame();
    // Turned after the base step, which has just bent `speed` by gravity.
    Self().SetRotation(LookRotation(speed));
}

bool Arrow::Hits(const Ray& ray, RaycastHit hitInfo) {
    const RaycastHit hit = Strike(ray, hitInfo);
    HitVoxel(hit);
    Self().SetPosition(hit.point);
    // Stops the flight, while the object stays in place until its delayed removal.
    SetEnabled(false);
    Self().DestroyAfter(kStuckTime);
    return true;
}

bool SlugBullet::Hits(const Ray& ray, RaycastHit hitInfo) {
    explosion.Instantiate(Strike(ray, hitInfo).point);
    Self().Destroy();
    return true;
}

void flamedamage::OnPhysicsStep() {
    // Starts at the emitter but passes through the wielder's own hit boxes.
    const auto hit = CastPastOwner({Position(), Forward()}, kFlameReach);
    if (ReceivingShots* hitBox = hit ? ReceivingShots::Of(*hit->collider) : nullptr)
        hitBox->FireHit(*this, hit->point);
}

void SupplyCrate::Toss(std::string invocation, std::function<void()> serve) {
    Get<RigidBody>()->SetVelocity(Forward() * parameter.velocity);
    InvokeRepeating(std::move(invocation), kSupplyPeriod, kSupplyPeriod, std::move(serve));
}

Refs<Unit> SupplyCrate::SoldiersNear() const { return UnitManager::AliveUnitInRange(Position(), kSupplyRange); }

void SupplyCrate::OnFrame() {
    // Compared each frame because Consume may bring LifeTime forward.
    if (Time::Now() > LifeTime)
        Self().Destroy();
}

void FirstAidKit::OnCreate() {
    Toss("Consume", [this] { Consume(); });
}

// Only a heal that AddHp confirms costs life: with the default of 5 s, three in one round shorten
// it by 15 s.
void FirstAidKit::Consume() {
    for (Unit* unit : SoldiersNear())
        if (unit->AddHp())
            LifeTime -= consumeSpeed;
}

void AmmunitionResupply::OnCreate() {
    Toss("TakeEffect", [this] { TakeEffect(); });
}

void AmmunitionResupply::TakeEffect() {
    // Costs the crate no life, unlike the heals of FirstAidKit.
    for (Unit* unit : SoldiersNear())
        unit->AddAmmo();
}

} // namespace Drevolt
