// A bot of the player's side. On top of what all bots do it signals to its squad, takes cover, hands out supplies
// (ai_brains.cpp), and boards, drives and flies vehicles (ai_brains_vehicles.cpp).
#pragma once

#include "ai/bot_brains.h"

namespace Drevolt {

class TacticalPoint;

class AIBrains : public BotBrains {
public:
    static constexpr float kWounded = 80; ///< health below which a friend gets a medical kit

    static inline LevelSetting Level0, Level1;
    static void SetupParameters();
    static LevelSetting PARAMETERS() { return PlaysHard() ? Level1 : Level0; }
    LevelSetting Skill() const override { return PARAMETERS(); }

    Ref<Object> Head, RightHand;
    Ref<TacticalPoint> tactical; ///< the cover that it has claimed
    bool inTacticalPoint = false;

    void SetTeam(std::shared_ptr<Squad> squad) override;
    void GesturesHailLeaderSlow();
    void GesturesHailLeader();
    void GesturesHailPlayer();
    void GesturesRegroup() { unit->GestureRegroup(); }

    // Cover. Each `try` returns whether a point was free.
    bool tryTacticalDir(Vec3 direction);
    bool trytryTacticalPoint(Vec3 position);
    bool tryTactical() { return trytryTacticalPoint(unit->GetPosition()); }
    void forgoTactical();
    bool existTactical() const { return tactical; }
    bool inProcessTactical() const { return tactical && !inTacticalPoint; } ///< on its way there
    bool withTactical() const { return inTacticalPoint; }

    // Vehicles.
    bool haveAimCar() const { return aimCar; }
    void MoveToCar(Vehicle& vehicle);
    void GoOffCar();
    Refs<Vehicle> noCarCanUse() const; ///< the ones that it could use, nearest first
    bool FpsUnitIsComing() const;      ///< the player is walking up to it

    Vec3 Across() override { return FacingDirectionTemp; }
    Vec4 HelicopterMove() override;
    bool Squat() override;
    Object* RightHandTra() override { return RightHand; }
    WeaponCatalogues::MultiPack GetPreSet() override;
    void ChangeGun(Weapon* weapon) override;
    void GetOn(Chair* seat) override;
    void FreeFallOver() override;
    void Over() override;

private:
    void StartVehicleLoops() override;
    bool needOwnNav() const override;
    void GeneratingTeams() override;
    void LeaveVehicleIfWise() override;
    void ManageVehicle() override;
    bool RideInsteadOfWalking() override;
    Vec3 EyePosition() const override { return Head->Position() - Head->Right() * 0.2f; }
    float SpottingFactor(const Unit&) const override { return 10; }
    void UpdateSway() override;
    void OnEngaged() override;
    bool MayInvestigate() const override { return !tactical && stayInTacticalPointProcess.TrueEnd(); }
    Vec3 IdleLookDirection() override;
    bool HandleEquipment() override;
    Vec3 FiringDirection() override;
    void NavDone(const NavPath& path) override;
    void FindNavOver() override;
    void MarkingAccidents() override;

    Assort& Platoon() const { return static_cast<Assort&>(*brigade); }
    bool RunToCover(TacticalPoint* point);
    void ReplaceDryWeapon();
    bool HandOut(int pocket, bool squadNeedsIt, bool (*needs)(const Unit&));

    Routine ObstacleDetection();
    Routine CarriersLoop();
    Routine CheckOnVehicle(Headway* headway);
    void SenseFriendsAhead();
    void BoardIfClose();
    void Abandon(Vehicle& vehicle);

    Vec3 FacingDirectionTemp = kForward; ///< the facing with its sway
    Process stayInTacticalPointProcess{3};
};

} // namespace Drevolt
