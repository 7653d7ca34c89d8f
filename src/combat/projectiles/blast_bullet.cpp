/*
 * Sets off explosions, from the hit to the removal of the object. For a `BlastBullet`, `Hits` lets
 * `Impact` judge the hit, and `Blast` then deals the damage through `GoOff` and starts the
 * effects, which `CloseFX` ends later. `BurstAttack` needs no hit and bursts as soon as it starts.
 */
#include "combat/projectiles/blast_bullet.h"

#include "combat/vehicles/vehicle.h"
#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "core/world/pool_manager.h"
#include "engine/math/random.h"
#include "engine/render/effects/particles.h"

namespace Drevolt {

void PlayBlastSound(AudioSource* source) {
    if (!source)
        return;
    source->Stop();
    source->pitch = Random::Range(0.9f, 1.1f);
    source->volume = 1;
    source->Play();
}

// False means that the projectile flies on: it has met the vehicle its owner rides in, which must
// not stop his own shots. Any other vehicle takes the direct damage here, on top of what the blast
// does.
bool Explosive::Impact(const RaycastHit& hit) {
    Self().SetPosition(hit.point);
    Vehicle* vehicle =
        hit.collider->Layer() == Layers::kVehicle ? hit.collider->Self().GetInParents<Vehicle>() : nullptr;
    if (!vehicle)
        return true;
    if (owner && owner->RiddenVehicle() == vehicle)
        return false;
    vehicle->Damage(Damage());
    return true;
}

bool Explosive::GoOff(const BlastParameter& blast, const Refs<Renderer>& body, Vec3 up) {
    // Bursts at the object's current position, so the caller has to move it there first. The
    // object is hidden rather than destroyed, because its sound and effects still have to play.
    const bool reached = UnitManager::Burst(Position(), blast);
    Self().SetRotation(LookRotation(up));
    SetEnabled(false);
    for (Renderer* part : body)
        part->SetEnabled(false);
    PlayBlastSound(Get<AudioSource>());
    return reached;
}

void Explosive::Scorch(LayerMask ground) const {
    constexpr float kReach = 1, kLift = 0.05f; // m; a ray that starts on the surface would miss it
    // The ray starts 0.05 m up and is that much longer, so it finds ground up to 1 m below the
    // blast. A burst higher in the air leaves no mark.
    if (const auto hit = Physics::Raycast({Position() + kUp * kLift, kDown}, kReach + kLift, ground))
        PoolManager::AddObj2Pool(hit->point, hit->normal, Random::Range(1, 2), PoolManager::objType::Impact);
}

void Explosive::PlayOwnEffect() const {
    if (auto* effect = Self().GetInTree<ParticleSystem>())
        effect->Play();
}

void Explosive::DestroyLater(std::string invocation) {
    Invoke(std::move(invocation), kLinger, [this] { Self().Destroy(); });
}

bool BlastBullet::Hits(const Ray&, RaycastHit hitInfo) {
    if (!Impact(hitInfo))
        return false;
    Blast(hitInfo.point, hitInfo.normal);
    return true;
}

bool BlastBullet::Blast(Vec3 position, Vec3 up) {
    Self().SetPosition(position);
    const bool reached = GoOff(blastParameter, mesh, up);
    // `particles1` may be missing, but `particles2` has to be set.
    if (particles1)
        particles1->Stop();
    particles2->Play();
    StartRoutine(ExplosionDamage());
    // The object's end comes in two steps: the effect stops after `FxLifeTime`, and the object
    // goes a further `kLinger` after that.
    Invoke("CloseFX", FxLifeTime, [this] { CloseFX(); });
    return reached;
}

void BlastBullet::CloseFX() {
    particles2->Stop();
    DestroyLater("DestroyObj");
}

void BurstAttack::OnStart() {
    constexpr float kLinger = 5; // s
    UnitManager::Burst(Position(), explosionConfiguration);
    PlayBlastSound(Get<AudioSource>());
    // The damage is done at once; the object stays for 5 s so that the sound isn't cut off.
    Self().DestroyAfter(kLinger);
}

} // namespace Drevolt
