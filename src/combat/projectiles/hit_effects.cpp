#include "combat/projectiles/hit_effects.h"

#include "core/layers.h"
#include "core/units/unit.h"
#include "core/world/pool_manager.h"
#include "engine/math/random.h"

namespace Drevolt {

void InjuryEffects::Spill(Vec3 wound, Vec3 shot, int team) {
    constexpr float kSpurt = 2, kScatter = 1, kLift = 1; // m/s
    const PoolManager* pools = PoolManager::instance;
    if (!pools || !pools->bloodDropPrefab)
        return;
    InjuryEffects& drop = *pools->bloodDropPrefab.Instantiate(wound).Get<InjuryEffects>();
    drop.fallVelocity = Normalized(shot) * kSpurt + Random::InUnitSphere() * kScatter + kUp * kLift;
    drop.team = team;
}

void InjuryEffects::OnStart() {
    constexpr float kLongestFall = 5; // s
    CollectionTime = Time::Now() + kLongestFall;
}

void InjuryEffects::OnFrame() {
    if (Time::Now() > CollectionTime)
        return Self().Destroy();
    fallVelocity += kGravity * Time::Delta();
    const Vec3 next = Position() + fallVelocity * Time::Delta();
    const auto hit = Physics::CastLine(Position(), next, Layers::kGround);
    if (!hit)
        return Self().SetPosition(next);
    PoolManager::AddObj2Pool(hit->point, hit->normal, Random::Range(0.7f, 2.5f),
                             team == 0 ? PoolManager::objType::BloodBlue : PoolManager::objType::BloodRed);
    Self().Destroy();
}

void FalloutDamage::OnContact(const Contact&) {
    constexpr float kHarmlessSpeed = 10, kDamagePerSpeed = 1.5f;
    if (GetActor->stumble && speed_ > kHarmlessSpeed) // once, however many things it touches in this step
        GetActor->Damage(kDamagePerSpeed * std::exchange(speed_, 0.0f), 0, false, {}, {}, {}, false);
}

} // namespace Drevolt
