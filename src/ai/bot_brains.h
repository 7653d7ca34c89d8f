// What every bot does, whichever side it is on. A handful of routines think a few times a second and leave their
// decisions in fields; the body's questions are answered from those. The topics are in bot_brains.cpp (life and
// orders), bot_aiming.cpp, bot_firing.cpp, bot_walking.cpp and bot_driving.cpp.
#pragma once

#include "ai/squad.h"
#include "core/units/unit.h"
#include "engine/navigation/path_requester.h"
#include "engine/scene/resources.h"

namespace Drevolt {

struct LevelBadge;

class BotBrains : public UnitBrains {
public:
    /// How well a bot shoots.
    struct LevelSetting {
        float LateralRange;        ///< slow error of the lead time, as a share of it
        float LateralRangeNoise;   ///< its random error
        float SloshRange;          ///< m that the aim wanders
        float GetAimDistance;      ///< first error on a new target, for each metre of distance
        float GetAimDistanceSpeed; ///< the same along the line of sight
        float GetAimTime;          ///< s in which that error fades
        float GetAimTimeSpeed;     ///< more for each metre
        float MinSloshAim;         ///< sway when rested
        float MaxSloshAim;         ///< more when exhausted
        float ViewRangeScale;
        float FireRange;    ///< m off its mark that it will fire
        float FireColdDown; ///< s before it notices being shot at
    };

    bool brigadeLeader = false; ///< gives the hand signals for its squad's orders
    std::shared_ptr<Squad> brigade;
    Ref<Unit> aim;
    bool haveNav = false; ///< it is following a path
    bool ScanNav = false; ///< it is waiting for one

    virtual LevelSetting Skill() const = 0;

    // Its squad.
    virtual void SetTeam(std::shared_ptr<Squad> squad) { brigade = std::move(squad); }
    bool InTeam() const { return brigade != nullptr; }
    bool IsTeamFirst() const { return brigade && brigade->head == this; }
    /// Away from its squad mates.
    Vec3 TeamDir() const;
    void GesturesMoveOrder(Vec3 target);
    void GesturesHalt() { unit->GestureHalt(); }

    // Seeing and aiming.
    bool HaveAim() const { return aim; }
    Refs<Unit> FindPotentialTargets() const; ///< nearest first
    /// Partly a matter of chance: two calls may differ.
    bool isViewUnit(const Unit& target, bool considerFov);
    void SetAimUnit(Unit& target);
    void LoseAim();
    Vec3 GetAimDistance() const; ///< the error that is still left
    Vec3 GetAimPos() const { return aim->GetCenterPosition() + GetAimDistance(); }
    Vec3 LateralAction();                                                     ///< the lead
    void CheckUp(Vec3 position) { CheckDir(position - unit->GetPosition()); } ///< turns to look
    void CheckDir(Vec3 direction);
    void ShootingComeFrom(Vec3 direction);
    bool Shooting() const { return !shootingProcess.TrueEnd(); } ///< under fire
    void beganRush();
    void EndRush() { sprintProcess.Kill(); }

    // Its weapons.
    bool WithTheRightWeapon(const Unit& targetActor) const;
    void ChangeGunToRight(const Unit& target);
    void ChangeGunToFirstOne();
    bool Reloading() const;
    bool isCoolDown() const; ///< between two shots of a slow weapon

    // Its path.
    void Move(Vec3 target);
    void NewPath();
    void RemoveNav();
    /// From here to the present way point, which is passed if it is near enough.
    Vec3 GetNextNav();
    Vec3 GetNavBan() { return obstaclesAhead ? Vec3() : GetNextNav(); }
    Vec3 GetNextRoadmap() const { return AStartPath[AINavPoint + 1] - AStartPath[AINavPoint]; } ///< the next leg
    Vec3 GetNextWay() const { return AStartPath[AINavPoint + 1] - TravellerPosition(); }
    bool NavPointNearest() const { return AINavPoint + 1 >= AStartPath.size(); } ///< on the last leg
    /// The compass heading from one point to another.
    static float takeTheLead(Vec3 root, Vec3 target);

    // The body's questions.
    bool Muzzle() override { return false; }
    Vec3 Speed() override;
    bool OnGround() override { return true; }
    bool Attack() override { return _fire; }
    bool ProjectToGround() override { return true; }
    Vec3 SwimMove() override { return haveNav ? Normalized(Flat(GetNavBan())) : Vec3(); }
    Vec2 BoatMove() override;
    Vec2 CarMove() override;
    float baseLateral() override { return sideways; }
    bool Squat() override { return false; }
    bool Aiming() override { return false; }
    bool Reload() override;
    bool isRush() override { return !sprintProcess.TrueEnd(); }
    GeneratePoint* SetStarting() override;
    bool IsTeamAction() override { return brigade && brigade->isOrganized(); }

    // Its news.
    void ChangeGun(Weapon* weapon) override;
    void behurt(float damage, float balanceDamage, Vec3 point, Vec3 direction, Vec3 force) override;
    void BanMove() override {}
    void CanMove() override {}
    void GetOff(Vec3 exitPosition, Quat flatFacing) override;
    void FreeFall() override {}
    void setForth() override {}
    void FreeFallOver() override { NewPath(); }
    void Over() override;
    void Generation(Vec3 position) override;
    void Backlash(Vec3 impulse) override;
    void BeginSquat() override {}
    bool SquatOver() override { return true; }

protected:
    static constexpr LevelSetting kEasy{0.3f, 0.1f, 1.5f, 0.2f, 1, 2, 0.02f, 0.01f, 0.1f, 1, 2.5f, 0.5f};
    static constexpr LevelSetting kHard{0.1f, 0.05f, 0.5f, 0.1f, 0.5f, 1, 0.01f, 0.002f, 0.05f, 2, 1, 0.15f};
    static bool PlaysHard();

    // What it draws its loadout from; a repeated name is likelier.
    static constexpr std::array MainGunName{"AK-47", "AK-47", "SCAR",  "SCAR",  "AK-47", "SCAR",
                                            "SCAR",  "AK-47", "AK-47", "AK-47", "SCAR",  "SCAR"};
    static constexpr std::array PistolName{"M2000", "M2000", "M2000", "M9", "M9", "M9"};
    static constexpr std::array ItemName{"RPG",       "RPG",     "FRAG",    "FRAG",    "FRAG",
                                         "SPEARHEAD", "CAISSON", "CAISSON", "CAISSON", "CAISSON"};

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Where the two kinds differ.
    virtual void StartVehicleLoops() = 0;
    virtual bool needOwnNav() const = 0; ///< it should have a path
    virtual void GeneratingTeams() = 0;  ///< it has stood too long without one
    virtual void LeaveVehicleIfWise() {}
    virtual void ManageVehicle() {}
    /// An idle squad's chance to do something else than walk to a point; true when it does.
    virtual bool RideInsteadOfWalking() { return false; }
    virtual Vec3 EyePosition() const = 0;
    virtual float SpottingFactor(const Unit& seatedTarget) const = 0;
    virtual bool IsWorthAttacking(const Unit&) const { return true; }
    virtual void UpdateSway() {}
    virtual void OnEngaged() {} ///< a search ended with it fighting or down
    virtual bool MayInvestigate() const { return true; }
    virtual Vec3 IdleLookDirection();
    /// A firing cycle's chance to do something else than shoot; true when it does.
    virtual bool HandleEquipment() { return false; }
    virtual Vec3 FiringDirection() { return Across(); }
    virtual void NavDone(const NavPath& path);
    virtual void FindNavOver() { moveTimeoutProcess.Start(); }
    virtual void MarkingAccidents();

    Vec3 Swayed(float amplitude) const; ///< the facing
    void NewNavPoint();
    /// The flight controls that take a rotor's body to its goal, or at its target.
    Vec4 SteerFlight(const RigidBody& body);
    /// Where a pilot waits between attack runs on `aim`, seen from `position`.
    Vec3 StandOffPoint(Vec3 position) const;
    Vec4 TakeOffControls() const { return {0, 1.5f * planeTakeoffProcess.normalization() - 1, 0, 0}; }
    void PlanAttackRun(const Object& craft);
    void SkipEmptyLeg();
    /// Where the vehicle last made headway, and when.
    struct Headway {
        Vec3 position;
        float time = 0;

        bool IsStuck(Vec3 now);
    };
    Routine BackOff(Headway* headway);

    Quat facingDirection, targetFacingDirection;
    float endurance = 0; ///< fatigue, 0..1
    float sideways = 0;
    bool _fire = false;
    Vec3 shootingDir;
    Process shootingProcess{3}, sprintProcess{1}, sprintCooldownProcess{4};

    Ref<PathRequester> AStartSeeker;
    Ref<CornerRadiusModifier> AStartRadiusModifier;
    Ref<AlternativePathModifier> AStartAlternatePathModifier;
    std::vector<Vec3> AStartPath;
    std::size_t AINavPoint = 0;
    Vec3 lastNavPoint;  ///< where the present leg began
    Vec3 lastMovePoint; ///< the goal
    Process moveTimeoutProcess{3};

    Ref<Vehicle> aimCar; ///< the vehicle that it is in, or making for
    bool OnWater = false, OnAir = false;
    bool PreventingRollovers = false; ///< backing off
    int lastPreventingRollovers = 0;  ///< recent accidents
    bool responder = false;           ///< stopping for the player
    bool isCarCanFollowNavPoint = true;
    bool obstaclesAhead = false; ///< a friend is in the way
    Vec3 obstaclesPos;
    Process planeTakeoffProcess{2};

private:
    void AICoreLoop();
    Routine OrdersLoop();
    void GiveOrders();
    void Advance();

    Routine FindAimLoop();
    Routine FollowLoop();
    Routine InspectLoop();
    void ActWithoutTarget(const Unit* closestHighlighted, Process& investigateAction);
    void WatchRagdoll();
    Vec3 Noise(float frequency) const;

    Routine WeaponLoop();
    /// Decides `_fire`, and returns the seconds until the next decision.
    float DecideOnFiring();
    bool IsFriendInTheWay(Vec3 muzzle, Vec3 forward, float distance) const;

    Vec3 TravellerPosition() const;
    Vec3 YieldSpeed() const;
    Vec3 PlayerClearance(Vec3 heading) const;
    void NavPoint(Vec3 origin, Vec3 target);
    void yieldCar(const Vehicle& vehicle, Vec3 origin, float pathingRadius);
    static bool RemoveCastWay(const std::vector<Vec3>& points, LayerMask mask);

    Vec2 TankMoveLoop(const Vehicle& vehicle);
    Vec2 CarMoveLoop(const Vehicle& vehicle);
    Vec2 DodgeObstacle(const Vehicle& vehicle) const;
    Vec3 GetCarRoadMap(float minDistance, float speedGain, const Vehicle& vehicle);
    Vec3 GetCarNextRoadMap(float minDistance, float speedGain, const Vehicle& vehicle) const;
    void UntaggingAccidents() { --lastPreventingRollovers; }

    float StaggeredExecutionTime = 0; ///< the phase of its sway
    float NoiseValue = 0;             ///< and of its aim's wander
    Vec3 GetAimOffset;
    bool retrunNextCalculating = false; ///< it has just glanced at someone, and skips its next idle look
    Process GetAimProcess{1}, ragdollAutokillProcess{60};
    Refs<Vehicle> avoidedCars;
    bool haveFlyAim = false;
    Vec3 flyAimPos;
    float flyMaxHeight = 0;                           ///< m
    AssetReference<const LevelBadge> operationHandle; ///< its level badge, being loaded
    Process planeAttackProcess{4}, planeAttackCooldownProcess{8}, planeNewOrderProcess{10};
};

} // namespace Drevolt
