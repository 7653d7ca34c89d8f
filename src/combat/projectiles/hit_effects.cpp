#include "combat/projectiles/hit_effects.h"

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
    BloodParticle::OnStart();
    if (!spray)
        return;
    // Sprayed along the drop's way out, and left behind in the air while the drop falls on.
    Object& burst = spray->Self();
    burst.SetParent(nullptr);
    burst.SetRotation(LookRotation(fallVelocity));
    spray->startColor = teamColors[team ? 1 : 0];
    spray->destroyWhenDone = true;
    spray->Play();
}

float FalloutDamage::HarmAt(float speed) {
    constexpr float kHarmlessSpeed = 10, kDamagePerSpeed = 1.5f;
    return speed > kHarmlessSpeed ? kDamagePerSpeed * speed : 0;
}

void FalloutDamage::OnContact(const Contact&) {
    if (const float harm = HarmAt(speed_); GetActor->stumble && harm > 0) {
        speed_ = 0; // once, however many things it touches in this step
        GetActor->Damage(harm, 0, false, {}, {}, {}, false);
    }
}

} // namespace Drevolt
