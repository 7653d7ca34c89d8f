// The other side's body: a head in a toilet bowl. It has no skeleton to animate, one built-in weapon and no use for
// vehicles, though some of its kind fly.
#pragma once

#include "core/units/unit.h"
#include "engine/animation/spring_bone.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/tween.h"

namespace Drevolt {

class ZuzuzoRozEmote;

/// Swaps a standing ZuzuzoRoz for a copy that is one tumbling body.
class ToiletRagdoll : public Component {
public:
    /// The local rotation of `ragdollObj` at which it stands upright.
    static Quat Upright() { return FromEuler(-90, 0, 0); }

    Ref<Object> normalObj, ragdollObj;
    Ref<RigidBody> ragdollRig;
    bool canRagdoll = true;
    Ref<Collider> hitbox;
    // Each of these may be missing.
    Ref<RigidBody> toiletLidRig;
    Ref<ZuzuzoRozEmote> normalZuzuzoRozEmote, ragdollZuzuzoRozEmote;
    Ref<Object> fireObj, ExplosionObj;

    bool inAnimate = false; ///< it is righting itself

    bool IsRagdollState() const { return ragdollObj->IsActiveSelf(); }
    void RagdollStart();
    void RagdollEnd();
    void UpdateAnimate();
    void Fire();
    void Explode();
    void LidBlowUp();

private:
    void OnStart() override;
    void Freeze(bool frozen);
    void StopRighting();

    Vec3 lidLocalPos;
    Quat lidLocalQuaternion;
};

class Unit_ZuzuzoRoz : public Unit {
public:
    Ref<Object> CenterPos;
    Ref<SpringBone> dynamicBone;
    Ref<AudioSource> moveAudioSource; ///< may be missing
    float customHp = 100;
    float customPacify = 100;
    Ref<ToiletRagdoll> toiletRagdoll;
    Ref<Object> weaponMeshTransform; ///< turned along the aim; may be missing
    AimsType vehicleAimsType = AimsType::Air;
    Ref<Weapon> component; ///< the built-in weapon

    bool isGetOn = false;   ///< it flies
    bool isRebirth = false; ///< its remains lie on the field

    void GenerateAt(Vec3 position) override;
    bool IsRespawning() const override { return respawn_.IsRunning(); }
    void UpdateMe() override;
    void FixedUpdateMe() override {}
    HitResult Damage(float healthDamage, float balanceDamage, bool piercing, Vec3 point, Vec3 direction,
                     Vec3 impactForce, bool isfire) override;
    void SetHurt(float x) override;
    void AddRagDollForce(Vec3 force) override;
    void FallDown() override;

    Vec3 GetPosition() const override { return Position(); }
    Vec3 GetCenterPosition() const override { return CenterPos->Position(); }
    Vec3 GetVelocity() const override;
    AimsType GetAimsType() const override { return isGetOn ? vehicleAimsType : Unit::GetAimsType(); }
    bool IsGetOn() const override { return isGetOn; }
    bool isPilot() const override { return isGetOn; }
    bool CanGetOn() const override { return false; }
    bool GetOn(Chair* seat) override;

private:
    void OnCreate() override;
    void GenerateLoadoutWeapons() override;
    void GenerateWeapon(const WeaponCatalogues::WeaponIndex* entry, int slotNumber) override;
    void UpdateGun() override;
    void UpdateDir() override;
    void UpdateInput(float dt) override;
    void UpdateFallProcess() override;
    void UpdateGetup() override;
    bool IsLyingInRagdoll() const override { return toiletRagdoll->IsRagdollState(); }
    void GetUp() override;
    /// Moves the root to the ground beneath where the fallen body lies, leaving the body where it is.
    void StandWhereItLies();
    void Die(Vec3 impactForce) override;

    Routine Respawn(Vec3 position);
    void Wobble(Vec3 direction);
    void SetWobbling(bool wobbling);

    Tween damageTween;
    RoutineHandle respawn_;
};

} // namespace Drevolt
