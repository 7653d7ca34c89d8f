/*
 * Flies a projectile one step a frame and settles what its ray meets. OnFrame bends `speed` by
 * gravity and calls Motion, which casts through CastPastOwner and hands the first foreign surface
 * to the virtual Hits. The answer decides whether the step ends there or the flight goes on; voxel
 * damage and the mark come after Hits has returned true. SoundFlyBy keeps the approach state in
 * AtPlayerRange from one frame to the next, and SoundNearMiss reads it when something is struck.
 */
#include "combat/projectiles/bullet.h"

#include "combat/vehicles/vehicle.h"
#include "core/flow/system_core.h"
#include "core/geometry.h"
#include "core/match/unit_manager.h"
#include "core/units/receiving_shots.h"
#include "core/world/pool_manager.h"
#include "engine/math/random.h"
#include "player/player_input.h"
#include "voxel/voxel_object.h"

namespace Drevolt {
namespace {

constexpr float kPierceDepth = 2;     ///< m
constexpr float kVehicleShare = 0.2f; ///< of an armour-piercing round's damage
constexpr float kNearMissRange = 15;  ///< m
constexpr float kWhipChance = 0.2f;

const Unit* Listener() { return PlayerInput::instance ? UnitManager::instance->mainPlayer.Get() : nullptr; }

// The voxel object is looked for on the collider's parent, not on the collider. Null stands for an
// ordinary surface as well as for a building that is not destructible.
Brikkel::VoxelObject* BreakableBehind(const Collider& surface) {
    const Object* parent = surface.Self().Parent();
    auto* building = parent ? parent->Get<Brikkel::VoxelObject>() : nullptr;
    return building && building->destructible ? building : nullptr;
}

void Break(Brikkel::VoxelObject& building, float strength, Vec3 point, Vec3 normal) {
    building.CustomParticlePos = false;
    building.ParticlePos = point;
    building.AddDestruction(strength, point, normal);
}

void SoundSurface(const Collider& surface) {
    const bool concrete = surface.HasTag(Tags::kConcrete);
    // Surfaces with neither tag stay silent; one that bears both sounds like concrete.
    if (!concrete && !surface.HasTag(Tags::kDirt))
        return;
    if (Random::Chance(kWhipChance))
        SystemCore::instance->PlayWhipClipClip();
    else if (concrete)
        SystemCore::instance->PlayerConcreteClip();
    else
        SystemCore::instance->PlayDirtClip();
}

} // namespace

void bullet::OnStart() {
    speed = Forward() * parameter.velocity;
    // An absolute game time: with a survivalTime of 2, a round that starts at 10 s ends after 12
    // s.
    LifeTime = Time::Now() + parameter.survivalTime;
    UnitManager::AddProjectile2List(*this);
}

void bullet::OnFrame() {
    if (Time::Now() > LifeTime)
        return Self().Destroy();
    const Vec3 from = Position();
    const float dt = Time::Delta();
    // Counts the muzzle velocity, not the present speed: 300 m/s over 0.02 s adds 6 m, which is
    // 0.02 on WeakenSetting with a FalldownSetting of 300.
    DisplacementLength += parameter.velocity * dt;
    speed += kGravity * FallingMultiplier * dt;
    Motion(speed * dt);
    SoundFlyBy(from);
}

void bullet::Motion(Vec3 delta) {
    const Ray ray{Position(), Normalized(delta)};
    // Looks further than it moves: with two steps ahead, a 6 m step casts 12 m, so a surface can
    // be struck a frame before the projectile would reach it.
    const auto hit = CastPastOwner(ray, StepsAhead() * Length(delta));
    // False from Hits means that the projectile passes on, so it takes the full step as if nothing
    // were there.
    if (!hit || !Hits(ray, *hit))
        return Self().SetPosition(Position() + delta);
    // Hits received a copy, so this is still the surface in front, even when Pierce went on to
    // another. HitVoxel does its damage inside this condition: a building that breaks gets no
    // mark, and isExplosionVoxel skips both.
    if (!isExplosionVoxel && !HitVoxel(*hit) && Layers::IsIn(hit->collider->Layer(), Layers::kMarkable))
        AddDecal(*hit);
}

// Needs a unit direction, as `travelled` counts metres. If the shooter's own hit box lies at 0.5 m
// of a 12 m reach, the next cast starts at 0.51 m with 11.49 m left.
std::optional<RaycastHit> bullet::CastPastOwner(Ray ray, float reach) const {
    constexpr float kJustInside = 0.01f; // a ray does not hit what it starts in
    for (float travelled = 0; travelled < reach;) {
        auto hit = Physics::Raycast({ray.At(travelled), ray.direction}, reach - travelled, mask);
        if (!hit)
            break;
        // The cast measured from its moved start; callers get the distance from the original
        // origin.
        hit->distance += travelled;
        const ReceivingShots* hitBox = ReceivingShots::Of(*hit->collider);
        if (!hitBox || hitBox->parent.Get() != owner.Get())
            return hit;
        travelled = hit->distance + kJustInside;
    }
    return std::nullopt;
}

bool bullet::Hits(const Ray& ray, RaycastHit hitInfo) {
    // Comes first, so that damage, push and sound all go to what stands behind the cover.
    hitInfo = Pierce(ray, hitInfo);
    HurtVehicle(hitInfo);
    HurtSoldier(hitInfo);
    Push(hitInfo);
    SoundNearMiss(hitInfo.point);
    Self().Destroy();
    return true;
}

RaycastHit bullet::Pierce(const Ray& ray, const RaycastHit& hit) const {
    if (!hit.collider->HasTag(Tags::kPiercable))
        return hit;
    // Switched off so that a cast from its own surface cannot find it again, and back on before
    // returning, or the cover would stay open to later shots. With nothing within 2 m behind, the
    // cover itself counts as struck. One layer is pierced, not a series.
    hit.collider->SetEnabled(false);
    const auto behind = CastPastOwner({hit.point, ray.direction}, kPierceDepth);
    hit.collider->SetEnabled(true);
    return behind.value_or(hit);
}

void bullet::HurtVehicle(const RaycastHit& hit) const {
    // Takes the plain firepower without the weakening over distance: 70 becomes 14.
    if (Vehicle* vehicle = parameter.ArmorPiercingBullet ? Vehicle::Of(*hit.collider) : nullptr)
        vehicle->Damage(parameter.firepower * kVehicleShare);
}

void bullet::HurtSoldier(const RaycastHit& hit) {
    if (ReceivingShots* hitBox = ReceivingShots::Of(*hit.collider))
        hitBox->ProjectileHit(*this, hit.point);
}

void bullet::Push(const RaycastHit& hit) const {
    // Only the direction of `speed` counts, so the impulse is the same for a fast and a slow
    // round.
    if (hit.body)
        hit.body->AddForceAt(Normalized(speed) * parameter.explosiveness, hit.point, ForceKind::Impulse);
}

bool bullet::HitVoxel(const RaycastHit& hitInfo) const {
    Brikkel::VoxelObject* building = BreakableBehind(*hitInfo.collider);
    if (building)
        Break(*building, strengthMult, hitInfo.point, hitInfo.normal);
    return building;
}

// Spreads over several frames, waiting after each sphere, so three centres take about 0.3 s.
// `struck` lasts through the waits, which keeps a building with many colliders, or one within two
// spheres, from being broken twice.
Routine bullet::ExplosionDamage() {
    constexpr float kBetweenSpheres = 0.1f; // s
    Refs<Brikkel::VoxelObject> struck;
    for (const Ref<Object>& sphere : expTrans) {
        const Vec3 center = sphere->Position();
        for (const Collider* collider : Physics::CollidersInSphere(center, radius, hitLayer)) {
            Brikkel::VoxelObject* building = BreakableBehind(*collider);
            if (!building || std::ranges::count(struck, building, &Ref<Brikkel::VoxelObject>::Get) > 0)
                continue;
            struck.push_back(building);
            Break(*building, strengthMult, center, Normalized(collider->Position() - center));
        }
        co_await WaitSeconds(kBetweenSpheres);
    }
}

void bullet::AddDecal(const RaycastHit& hitInfo) {
    PoolManager::AddObj2Pool(hitInfo.point, hitInfo.normal, parameter.potholeScaling, PoolManager::objType::Impact);
    // Everyone's shots leave the mark above; the sound and the impact prefab are kept for a human
    // owner.
    if (!owner || owner->isAI || !PlayImpactSound)
        return;
    SoundSurface(*hitInfo.collider);
    PoolManager::instance->ImpactPrefab.Instantiate(hitInfo.point, RotationBetween(kForward, hitInfo.normal));
}

void bullet::SoundFlyBy(Vec3 from) {
    const Unit* player = Listener();
    if (!parameter.haveAudio || !player)
        return;
    const Vec3 ear = player->GetPosition();
    // Negative while it closes in. The sound is due in the one frame where this turns from
    // approaching to receding, and a projectile that flies away from the start makes none.
    const bool wasApproaching = std::exchange(AtPlayerRange, Dot(Position() - ear, speed) < 0);
    const Vec3 closest = DistanceTool::LVC(from, Position() - from, ear);
    if (wasApproaching && !AtPlayerRange && Distance(closest, ear) < FlyByRange())
        PlayerInput::instance->ShootSound(closest, Random::Range(0.9f, 1) * parameter.AudioSetting);
}

void bullet::SoundNearMiss(Vec3 point) const {
    const Unit* player = Listener();
    // Once it has passed the player, SoundFlyBy has had its turn, so a later hit adds no second
    // sound. Motion runs before SoundFlyBy, so a hit in the first frame is silent too.
    if (parameter.haveAudio && AtPlayerRange && player && Distance(point, player->GetPosition()) < kNearMissRange)
        PlayerInput::instance->ShootSound(point, parameter.AudioSetting);
}

} // namespace Drevolt
