// What every machine shares: health and the road from damage to burning, death and explosion; seats; ramming and
// crashing; and what bots need to know to board it or walk round it. The driving is in the subclasses.
#pragma once

#include "combat/vehicles/chair.h"
#include "core/units/unit.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects/particles.h"

namespace Drevolt {

class CarrierGenerationPoint;

class Vehicle : public Component {
public:
    // Authored.
    Unit::AimsType targetType = Unit::AimsType::Unarmored;
    Refs<Chair> seats; ///< the driver's first
    float maxHealth = 1000;
    float crashDamageSpeedThrehshold = 2; ///< m/s
    float crashDamageMultiplier = 0;      ///< damage for each m/s above that
    float spotChanceMultiplier = 3;       ///< how much sooner its occupants are seen
    float burnTime = 0;                   ///< s from catching fire to dying
    bool crashSkipsBurn = false;
    bool directJavelinPath = false;  ///< a guided missile goes straight for it
    bool exitWhenTakingFire = false; ///< bots near their goal leave it under fire
    Ref<ParticleSystem> damageParticles, burnParticles, deathParticles;
    Ref<AudioSource> fireAlarm, explosionSound, impactAudio, heavyDamageAudio;
    Sprite blip;
    Vec2 avoidanceSize{1}; ///< half its width and length, as bots walk round it
    float pathingRadius = 0;
    Vec3 ramSize{1}; ///< half extents
    Vec3 ramOffset;
    Ref<Object> FpsPoint, TpsPoint;
    Ref<Object> blockSensor; ///< a box that is stretched ahead; may be missing

    Ref<RigidBody> rigidbody;
    Ref<AudioSource> audio; ///< the engine
    Ref<CarrierGenerationPoint> spawner;
    float health = 0;
    bool burning = false;
    bool dead = false;
    int ownerTeam = -1;
    int seatsClaimedByBots = 0;
    bool claimedByPlayer = false;
    bool stuck = false; ///< bots have given up on it
    float avoidanceCoarseRadius = 0;

    /// The vehicle that this collider is a part of, if any.
    static Vehicle* Of(const Collider& collider);
    void SetSpawner(Ref<CarrierGenerationPoint> point) { spawner = point; }

    bool HasDriver() const { return seats.front()->Using(); }
    Unit* Driver() const { return seats.front()->user; }
    Chair* GetEmptySeat() const;
    int EmptySeats() const;
    bool IsFull() const { return EmptySeats() == 0; }
    bool IsEmpty() const { return EmptySeats() == int(seats.size()); }
    void OccupantEntered(const Chair& seat);
    void OccupantLeft(const Chair& seat, const Unit& leaver);

    void Damage(float amount);
    bool Repair(float amount); ///< true when there was something to repair
    float GetHealthRatio() const { return health / maxHealth; }

    Vec3 Velocity() const { return rigidbody->Velocity(); }
    Vec3 LocalVelocity() const { return Self().DirectionToLocal(Velocity()); }
    bool IsStill() const { return Length(Velocity()) < 0.2f; }

    // For bots.
    void ClaimSeat();
    void DropSeatClaim() { seatsClaimedByBots = std::max(seatsClaimedByBots - 1, 0); }
    bool HasUnclaimedSeats() const { return seatsClaimedByBots < int(seats.size()); }
    bool AiShouldEnter() const;
    void MarkTakingFire() { takingFireAction.Start(); }
    virtual bool ShouldBeAvoided() const { return IsStill(); }
    bool HasBlockSensor() const { return blockSensor; }
    /// Collects what lies in the way over the next `extrapolationTime` seconds, and returns how many.
    int BlockTest(std::span<Ref<Collider>> outColliders, float extrapolationTime, LayerMask mask);
    bool CoarseLineOverlap(Vec3 origin, Vec3 target, float lineRadius) const;
    bool IsCoarseOverlapping(Vec3 point, float lineRadius) const;

    static Vec2 Clamp2(Vec2 v) { return glm::clamp(v, -1.0f, 1.0f); }
    static Vec4 Clamp4(Vec4 v) { return glm::clamp(v, -1.0f, 1.0f); }

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    virtual void DriverEntered();
    virtual void DriverExited() {}
    virtual void HeavyDamage();
    virtual void StartBurning();
    virtual void Die();
    virtual void Explode();

    /// Whether somebody is at the controls and they still answer.
    bool IsDriven() const { return HasDriver() && !burning; }
    /// Starts the engine's sound from standstill.
    void StartEngine();
    /// An engine that has run down to nothing falls silent.
    void SetEnginePitch(float pitch);

private:
    void OnContact(const Contact& contact) override;
    void Ram();
    void RestartDecay();
    void AutoDamage();
    /// Out of his seat and off his feet; `healthLost` for those shut inside a wreck.
    void ThrowOut(Unit& occupant, float healthLost);

    bool reportedFirstDriver = false;
    int stopBurningRepairs = 0;
    Vec3 blockSensorOrigin;
    Process takingFireAction{20}, cannotRamAction{0.5f}, crashDamageCooldown{0.2f}, drainClaimAction{10};
};

} // namespace Drevolt
