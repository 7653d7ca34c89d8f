/*
 * Runs a vehicle's life from its first driver to its wreck. Damage that empties its health sets it
 * alight instead of killing it; the physics step then counts burnTime down and calls Die, which
 * throws out the occupants and schedules the explosion and the removal of the wreck. Seats report
 * through OccupantEntered and OccupantLeft, which call the driver hooks, keep ownerTeam and switch
 * the decay of an abandoned vehicle. The remaining functions answer what bots ask: whether to
 * board, what blocks the way and what passes close by.
 */
#include "combat/vehicles/vehicle.h"

#include "core/flow/system_core.h"
#include "core/geometry.h"
#include "core/match/unit_manager.h"
#include "core/match/vehicle_spawner.h"
#include "core/units/receiving_shots.h"
#include "core/world/day_night.h"
#include "engine/math/random.h"
#include "player/pace_simulation_system.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

constexpr float kRammingSpeed = 3; ///< m/s
constexpr float kHeavyHit = 900;
constexpr int kRepairsToPutOutFire = 3;
constexpr float kDecayDelay = 50, kDecayInterval = 2; ///< s
constexpr float kDecayShare = 0.07f;
constexpr float kExplosionDelay = 0.3f, kWreckLifetime = 15; ///< s
constexpr float kThrownOut = 200;                            ///< balance lost, and health in an enclosed seat

// Any effect may be missing.
template <class Playable> void Play(const Ref<Playable>& effect) {
    if (effect)
        effect->Play();
}

template <class Playable> void Stop(const Ref<Playable>& effect) {
    if (effect)
        effect->Stop();
}

Clip ExplosionHeardFrom(float distance) {
    const BGMManager& sounds = *BGMManager::instance;
    return distance < 25   ? sounds.Explosion_Close1
           : distance < 50 ? sounds.Explosion_Close2
                           : sounds.Explosion_Close_Long;
}

} // namespace

Vehicle* Vehicle::Of(const Collider& collider) {
    return collider.Layer() == Layers::kVehicle ? collider.Self().GetInParents<Vehicle>() : nullptr;
}

void Vehicle::OnCreate() {
    rigidbody = Get<RigidBody>();
    audio = Get<AudioSource>();
    UnitManager::AddVehicle2List(*this);
    health = maxHealth;
    if (blockSensor)
        blockSensorOrigin = blockSensor->LocalPosition();
    cannotRamAction.Start();
    avoidanceCoarseRadius = Length(avoidanceSize);
}

void Vehicle::OnPhysicsStep() {
    // Each slow step restarts the timer, so ramming begins only after the vehicle has stayed at 3
    // m/s or more for the timer's whole length.
    if (Length(Velocity()) < kRammingSpeed)
        cannotRamAction.Start();
    if (cannotRamAction.TrueEnd())
        Ram();
    if (burning && !dead) {
        burnTime -= Time::kPhysicsStep;
        if (burnTime < 0)
            Die();
    }
    // Claims are never handed back one by one by the bots here; they lapse singly, each time the
    // timer runs out, so a bot that never arrives does not block a seat for good.
    if (drainClaimAction.TrueEnd() && seatsClaimedByBots > 0) {
        --seatsClaimedByBots;
        drainClaimAction.Start();
    }
}

void Vehicle::ThrowOut(Unit& occupant, float healthLost) {
    occupant.GetOff();
    occupant.Damage(healthLost, kThrownOut, true, Position(), kForward, kUp * 10.0f, false);
}

void Vehicle::Ram() {
    static std::array<RaycastHit, 16> ramResults;
    // Sweeps the box over the distance covered in one step, so a fast vehicle cannot pass a
    // soldier between two steps. The buffer is shared by all vehicles and holds 16 hits, valid
    // only until the next call.
    const int count = Physics::CastBox({Self().PointToWorld(ramOffset), ramSize, Rotation()}, Velocity(),
                                       Length(Velocity()) * Time::kPhysicsStep, ramResults, MaskOf(Layers::kSoldier));
    for (const RaycastHit& hit : std::span(ramResults).first(count))
        if (ReceivingShots* hitBox = ReceivingShots::Of(*hit.collider))
            hitBox->RigidbodyHit(*rigidbody, hit.point);
}

void Vehicle::OnContact(const Contact& contact) {
    // Only speed along the contact normal counts, so scraping along a wall costs little. With a
    // threshold of 5, hitting at 8 leaves an excess of 3.
    const float excess = std::abs(Dot(contact.relativeVelocity, contact.normal)) - crashDamageSpeedThrehshold;
    if (!crashDamageCooldown.TrueEnd() || excess <= 0 || !contact.other ||
        Layers::IsIn(contact.other->Layer(), MaskOf(Layers::kSoldier, Layers::kRagdoll)))
        return;
    Damage(excess * crashDamageMultiplier);
    crashDamageCooldown.Start();
    if (impactAudio) {
        impactAudio->Self().SetPosition(contact.point);
        impactAudio->pitch *= Random::Range(0.9f, 1.1f);
        impactAudio->Play();
    }
    // Checked after Damage, which may have just lit the fire: with crashSkipsBurn, a crash that
    // empties the health kills at once.
    if (burning && crashSkipsBurn && !dead)
        Die();
}

void Vehicle::Damage(float amount) {
    health = Clamp(health - amount, 0, maxHealth);
    if (amount > kHeavyHit)
        HeavyDamage();
    // The burning test keeps further hits at zero health from starting the fire anew and resetting
    // the count of repairs.
    if (health == 0 && !dead && !burning)
        StartBurning();
    if (health < maxHealth / 2)
        Play(damageParticles);
}

void Vehicle::HeavyDamage() {
    if (!heavyDamageAudio || !claimedByPlayer)
        return;
    heavyDamageAudio->Play();
    if (PlayerInput::instance)
        PlayerInput::instance->Shoulder->ApplyScreenshake(20, 3);
}

void Vehicle::StartBurning() {
    burning = true;
    stopBurningRepairs = kRepairsToPutOutFire;
    Play(burnParticles);
    if (claimedByPlayer)
        Play(fireAlarm);
}

bool Vehicle::Repair(float amount) {
    if (dead)
        return false;
    // Counts calls, not the amount repaired: the third one puts the fire out. The counter moves
    // only while it burns.
    if (burning && --stopBurningRepairs == 0) {
        burning = false;
        Stop(burnParticles);
        Stop(fireAlarm);
    }
    // Keeps the health from before the repair, so that the result tells whether there was anything
    // to mend.
    const float before = std::exchange(health, std::min(health + amount, maxHealth));
    if (health >= maxHealth / 2)
        Stop(damageParticles);
    RestartDecay();
    return before < maxHealth;
}

void Vehicle::RestartDecay() {
    // Cancelled first, so that two decays never run side by side. From full health, 7% every 2 s
    // takes 15 rounds, so it catches fire about 78 s after this call.
    CancelInvoke("AutoDamage");
    InvokeRepeating("AutoDamage", kDecayDelay, kDecayInterval, [this] { AutoDamage(); });
}

void Vehicle::AutoDamage() { Damage(maxHealth * kDecayShare); }

void Vehicle::Die() {
    // Must come first: throwing out the last occupant leads to OccupantLeft, which starts the
    // decay again, and Damage would set a wreck alight if it were not marked dead.
    dead = true;
    Stop(fireAlarm);
    if (spawner)
        spawner->VehicleDestroyed(*this);
    UnitManager::RemoveVehicleFromList(*this);
    for (Chair* seat : seats) {
        // Someone in an enclosed seat loses health as well as balance; from an open seat he is
        // only knocked off his feet.
        if (Unit* occupant = seat->user)
            ThrowOut(*occupant, seat->BanEnter ? kThrownOut : 0);
        seat->Self().SetActive(false);
    }
    rigidbody->Wake();
    SetEnabled(false);
    Invoke("Explode", kExplosionDelay, [this] { Explode(); });
    Invoke("Cleanup", kWreckLifetime, [this] { Self().Destroy(); });
}

void Vehicle::Explode() {
    // A point in the unit sphere raised by one is never below zero, so the wreck is not pushed
    // into the ground.
    rigidbody->AddForce((Random::InUnitSphere() + kUp) * 2000.0f, ForceKind::Impulse);
    rigidbody->AddTorque(Random::InUnitSphere() * 500.0f, ForceKind::Impulse);
    Play(deathParticles);
    audio->Stop();
    audio->pitch = audio->volume = 1;
    if (const Unit* player = UnitManager::instance->mainPlayer; player && explosionSound)
        explosionSound->clip = ExplosionHeardFrom(Distance(player->GetPosition(), Position()));
    Play(explosionSound);
}

Chair* Vehicle::GetEmptySeat() const {
    // Takes the first free seat in order, so the driver's seat, which is the front one, is filled
    // before the others.
    const auto found = std::ranges::find_if(seats, [](const Chair* seat) { return !seat->Using(); });
    return found == seats.end() ? nullptr : found->Get();
}

int Vehicle::EmptySeats() const {
    return int(std::ranges::count_if(seats, [](const Chair* seat) { return !seat->Using(); }));
}

void Vehicle::OccupantEntered(const Chair& seat) {
    // The first seat in the list makes the driver, whatever its `function` says.
    if (&seat == seats.front())
        DriverEntered();
    if (!seat.user->isAI) {
        claimedByPlayer = true;
        ownerTeam = seat.user->team;
        if (burning)
            Play(fireAlarm);
    }
    CancelInvoke("AutoDamage");
}

void Vehicle::OccupantLeft(const Chair& seat, const Unit& leaver) {
    if (&seat == seats.front())
        DriverExited();
    if (!leaver.isAI) {
        claimedByPlayer = false;
        Stop(fireAlarm);
    }
    // The team keeps the vehicle until the last occupant is out, bots included.
    if (IsEmpty()) {
        RestartDecay();
        ownerTeam = -1;
    }
}

void Vehicle::DriverEntered() {
    // The flag is set even without a spawner, and the spawner hears of the first driver only once.
    if (!std::exchange(reportedFirstDriver, true) && spawner)
        spawner->FirstPilotIn(*this);
}

void Vehicle::StartEngine() {
    audio->pitch = 0;
    audio->Play();
}

void Vehicle::SetEnginePitch(float pitch) {
    audio->pitch = pitch;
    // StartEngine also begins at pitch 0, so without the driver test the sound would be cut off as
    // soon as it started.
    if (pitch == 0 && !HasDriver() && audio->IsPlaying())
        audio->Stop();
}

void Vehicle::ClaimSeat() {
    // Capped at the number of seats, so surplus claims do not lengthen the time until they have
    // all lapsed.
    seatsClaimedByBots = std::min(seatsClaimedByBots + 1, int(seats.size()));
    drainClaimAction.Start();
}

bool Vehicle::AiShouldEnter() const {
    return !stuck && !IsFull() && !burning && !dead && HasUnclaimedSeats() && takingFireAction.TrueEnd() &&
           !SeaLevel::InWater(Position());
}

int Vehicle::BlockTest(std::span<Ref<Collider>> outColliders, float extrapolationTime, LayerMask mask) {
    // The box reaches as far as it will drive in that time, and at least 0.1 m when it stands or
    // reverses. At 10 m/s and 0.5 s it is 5 m long, with its centre 2.5 m ahead so that its rear
    // face stays at the sensor's origin.
    const float length = std::max(LocalVelocity().z * extrapolationTime, 0.1f);
    const Vec3 size{blockSensor->LocalScale().x, blockSensor->LocalScale().y, length};
    blockSensor->SetPosition(Self().PointToWorld(blockSensorOrigin + kForward * (length / 2)));
    blockSensor->SetLocalScale(size);
    return Physics::CollidersInBox({blockSensor->Position(), size / 2.0f, blockSensor->Rotation()}, outColliders, mask);
}

bool Vehicle::CoarseLineOverlap(Vec3 origin, Vec3 target, float lineRadius) const {
    return IsCoarseOverlapping(DistanceTool::LSVC(origin, target, Position()), lineRadius);
}

bool Vehicle::IsCoarseOverlapping(Vec3 point, float lineRadius) const {
    // Uses a radius as long as the diagonal of avoidanceSize, so the answer does not depend on
    // which way the vehicle faces.
    return Distance(Position(), point) < avoidanceCoarseRadius + lineRadius;
}

} // namespace Drevolt
