// A soldier's body, the player's or a bot's. It is created dead, reused for every life, and updated by the registry.
// Its topics are in unit.cpp (spawning and moving), unit_weapons.cpp, unit_damage.cpp and unit_seats.cpp.
#pragma once

#include <array>

#include "core/process.h"
#include "core/units/unit_brains.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace Drevolt {

class ApplyIk;
class OperatingInterface;
class RagdollComponents;
class Vehicle;

class Unit : public Damageable {
public:
    /// What kind of target it is.
    enum class AimsType { Infantry, InfantryGroup, Unarmored, Armored, Air };

    static constexpr int kPockets = 5;            ///< primary, secondary and three of gear
    static constexpr float kFull = 100;           ///< health and balance
    static constexpr float kLowRatePeriod = 0.2f; ///< s between the updates of a far or unseen bot
    static constexpr float kNearPlayer = 150;     ///< m
    /// Masks: the first clears the pitch of Euler angles, the second flattens a vector onto the ground.
    static constexpr Vec3 ResetX{0, 1, 1}, ResetY{1, 0, 1};

    // Authored.
    Ref<UnitBrains> brains;
    Ref<RagdollComponents> CopiesForRagdoll;
    Ref<Animator> GetAnimator;
    bool isAIUnit = false; ///< the body moves itself; the player's is carried by his rig
    Ref<RigidBody> rigidbodyOfHip, rigidbodyOfHead;
    Ref<Renderer> mainRenderer, ragdollRenderer;
    Ref<Object> burn; ///< the flames
    bool vip = false; ///< takes no damage and spends no rounds

    bool isAI = false;
    bool WhetherDead = true;
    float TimeOfDeath = 0;
    float HP = kFull;
    float pacify = kFull; ///< balance; below zero the soldier falls
    float burnTime = 0;   ///< s left
    bool stumble = false; ///< alive, but down
    bool Crouched = false;
    bool inWater = false;
    Ref<Chair> auditorium; ///< the seat
    float lowRateUpdatePhase = 0;

    std::array<Ref<Weapon>, kPockets> AllWeapon;
    std::array<int, kPockets> spareAmmo{};
    Ref<Weapon> usingWeapon;
    int usingWeaponPocket = 0;
    bool isAiming = false;
    bool haveAmmoBox = false, haveMedipack = false;
    int ammoBoxPocket = 0, medipackPocket = 0;
    bool needHelp = false; ///< low on spare rounds

    std::string nickName;
    float Score = 0;
    int killCount = 0, DeathCount = 0;
    Ref<Unit> struckBy; ///< set while a shot lands: whoever is credited if it kills
    int Level = 0;
    Sprite LevelIcon;

    void SetTeam(int newTeam) { team = newTeam; }
    virtual void GenerateAt(Vec3 position);
    /// Between a wave's call and the new life, for a body that takes its time.
    virtual bool IsRespawning() const { return false; }
    virtual void UpdateMe();
    virtual void FixedUpdateMe();
    /// Whether it is far or unseen enough to be updated at the low rate.
    bool needSaveCost() const;

    virtual Vec3 GetPosition() const;
    virtual Vec3 GetCenterPosition() const;
    virtual Vec3 GetVelocity() const;
    virtual AimsType GetAimsType() const;

    void GestureHail() { Gesture(hail); }
    void GestureRegroup() { Gesture(regroup); }
    void GestureMove() { Gesture(move); }
    void GestureHalt() { Gesture(halt); }

    // Weapons.
    bool HaveWeaponInPackge(int pocket) const;
    bool HaveloadWeapon() const { return usingWeapon; }
    bool IsAiming() const { return isAiming; }
    virtual void ChangeWeapon(int slot);
    void Switch2MainAvailableWeapon();
    void Load(Weapon& weapon);
    void unloadUsingWeapon();
    void RemoveWeapon(Weapon& weapon);
    Vec3 GunMuzzlePosition() const;
    virtual void MakeBacklash(Vec3 impulse) { brains->Backlash(impulse); }
    /// A loud shot gives the shooter away for a few seconds.
    void AttractHatred() { highlightProcess.Start(); }
    bool IsAttractHatred() const { return !highlightProcess.TrueEnd(); }
    int GetSpareAmmo(const Weapon* weapon) const;
    /// Takes up to `howmuch` spare rounds from a pocket, and returns how many there were.
    int ChangeSpareAmmo(int howmuch, int slot);
    void OnAmmoValueChanged();
    void AddAmmo();
    void UpdateAmmoUi(const Weapon* _weapon = nullptr);

    // Damage and falls.
    HitResult Damage(float healthDamage, float balanceDamage, bool piercing, Vec3 point, Vec3 direction,
                     Vec3 impactForce, bool isfire) override;
    HitResult FireDamage(float healthDamage, float balanceDamage, bool piercing, Vec3 point, Vec3 direction,
                         Vec3 impactForce);
    bool AddHp(); ///< a medical kit; false when it changed nothing
    virtual void SetHurt(float x);
    virtual void AddRagDollForce(Vec3 force);
    virtual void FallDown();
    void GetUpImmediately();

    // Seats. A flying soldier counts as seated, but has neither seat nor vehicle.
    virtual bool IsGetOn() const { return auditorium; }
    virtual bool isPilot() const; ///< drives or flies
    bool IsPassenger() const;
    Vehicle* RiddenVehicle() const;
    virtual bool CanGetOn() const { return !IsGetOn() && banEnterVehicle.TrueEnd(); }
    virtual bool GetOn(Chair* seat);
    void GetOff();
    void ChangeSeat(int targetSeat);

protected:
    // The animator's layers, above the first, and its parameters.
    static constexpr int kWeaponLayer = 1, kCrouchLayer = 2, kFallenLayer = 3;
    static constexpr ParameterId moving{"moving"}, sprinting{"sprinting"}, crouched{"crouched"},
        movementx{"movement x"}, movementy{"movement y"}, ragdolled{"ragdolled"}, deadA{"dead"}, hail{"hail"},
        regroup{"regroup"}, move{"move"}, halt{"halt"}, seated{"seated"}, lean{"lean"}, hurt{"hurt"}, hurtx{"hurt x"},
        reset{"reset"}, seatedtype{"seated type"}, falling{"falling"}, onBack{"onBack"}, swim{"swim"},
        swimforward{"swim forward"};

    static constexpr float kRestingSpeed = 0.6f; ///< m/s under which a fallen body lies still

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The steps that the two kinds of body take differently.
    virtual void GenerateLoadoutWeapons();
    virtual void GenerateWeapon(const WeaponCatalogues::WeaponIndex* entry, int slotNumber);
    virtual void UpdateGun();
    virtual void UpdateDir();
    virtual void UpdateInput(float dt);
    virtual void UpdateFallProcess();
    virtual void UpdateGetup();
    virtual bool IsLyingInRagdoll() const;
    virtual void hitDown(Vec3 force);
    virtual void GetUp();
    virtual void Die(Vec3 impactForce);

    // What they are made of.
    void RememberHome();
    void BeginLife(Vec3 position, float health, float balance);
    void UpdateWater();
    void UpdateBurning();
    void UpdateAtOwnRate();
    void TurnToKeepAimInReach(Vec3 aim);
    void Walk(Vec3 velocity, float dt);
    void PullTrigger(bool held);
    void ReloadIfAsked();
    void LoseHealthAndBalance(float health, float balance);
    HitResult ReactToHit(Vec3 impactForce);
    void GetUpOnceRested(bool lyingStill);
    /// Brings a fallen body that the physics does not move to rest, as the physics would have.
    void ComeDownUnseen();
    void Drown();
    void FinishGettingUp();
    void DropOutOfLoneWolf();
    void StopActing();
    void ReportDeath(Vec3 position);
    OperatingInterface* Hud() const; ///< null for a bot

    Process fallProcess{3}, stopFallProcess{0.5f}, getupProcess{2}, hurtProcess{0.6f};

private:
    void Gesture(ParameterId signal);
    void UpdateFlinch();
    void UpdateCrouch();
    void UpdateDistance(float dt);
    void SetIkWeight(float weight);
    void SetIkTurnsBody(bool turns);
    void CarryAsBot(Weapon& weapon);
    void CarryAsPlayer(Weapon& weapon);
    void UpdateAim();
    void UpdateCrosshairSpread();
    void ShowHealth();
    void LoneWolfModePlayerDead();
    static void LoneWolfModePlayerWin();
    bool isDriving() const; ///< seated where hand weapons cannot be used
    Routine EnableCollisions(Ref<Vehicle> vehicle);

    Ref<ApplyIk> IKComponent;
    Refs<Collider> AllHitboxCollider;
    std::vector<int> hitBoxLayers_;             ///< of each hit box, on foot
    mutable Ref<Object> CenterPos1, CenterPos2; ///< the ragdoll's spine and the animated one
    Vec3 DistanceBetweenParent;
    Ref<Object> initialParent;
    Vec2 moveValue;
    bool lowRateUpdate = false;
    float lastUpdateTime = 0, nextUpdateTime = 0;
    bool wasFiring = false;
    Process aimingProcess{0.2f}, highlightProcess{4}, banEnterVehicle{1};
    float firingTimeStamp = 0, accumulatedRecoil = 0, recoveringRecoilTimeStamp = 0, rPrevious = 0;
};

} // namespace Drevolt
