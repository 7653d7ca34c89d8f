// The registry of a battle: it knows every soldier, spawn point and vehicle, is the only thing that updates the
// soldiers, and respawns the dead in waves. One persistent object, which the menu configures.
#pragma once

#include <array>

#include "combat/projectiles/blast_bullet.h"
#include "core/match/name_generator.h"
#include "core/match/spawn_points.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

namespace Drevolt {

class BotBrains;
class Unit;
class Vehicle;

class UnitManager : public Component {
public:
    static inline Ref<UnitManager> instance;
    static inline Ref<NameGenerator> nameGenerator;

    float Waiting2CreateTime = 10;    ///< s between waves
    int QuorumA = 16;                 ///< bots of team 0, in capture flag and custom battles
    int QuorumB = 16;                 ///< and of team 1
    std::vector<Template> unitPrefab; ///< team 0's bots, for each skin side
    std::vector<Template> zuzuzoRozUnitPrefab;
    std::vector<Template> cameraManUnitPrefab;

    Refs<GeneratePoint> CreatePoints;
    Refs<Unit> units; ///< alive or dead, in the order they registered
    Ref<Unit> mainPlayer;
    Refs<Vehicle> vehicles;
    std::array<Refs<Unit>, 2> aliveUnits; ///< by team
    Refs<Unit> AllUnitForRank;            ///< the scoreboard's slots; sized before the match
    bool playing = false;

    void BattleBegins();
    void CreateAIUnit(int team, float fillRatio, int Skin);

    static void Add2List(Unit& unit);
    static void RemoveFromList(Unit& unit);
    static void SetAlive(Unit& unit);
    static void SetDie(Unit& unit);
    static void AddVehicle2List(Vehicle& vehicle);
    static void RemoveVehicleFromList(Vehicle& vehicle);

    // Each of these gives null when no point matches.
    static GeneratePoint* RandomCreatePointForTeam(int team);
    /// A point that is contested or borders on another team's; failing that, any of the team's.
    static GeneratePoint* RandomFrontlineCreatePointForTeam(int team);
    static GeneratePoint* RandomEnemyCreatePoint(int team); ///< neutral ones too
    static GeneratePoint* ClosestCreatePoint(Vec3 position);
    static bool HasCreatePoint(int team);

    static const Refs<Unit>& AliveUnitsOnTeam(int team) { return instance->aliveUnits.at(team); }
    static Refs<Unit> UnitsInRange(Vec3 point, float range);
    static Refs<Unit> AliveUnitInRange(Vec3 point, float range);
    /// Sorts `AllUnitForRank`, highest score first.
    static void ShortSocreRank();

    /// An explosion. True when it reached a living soldier or a vehicle.
    static bool Burst(Vec3 point, const BlastBullet::BlastParameter& configuration);
    /// Warns the enemy bots that a shot just fired will pass close by.
    static void AddProjectile2List(const bullet& projectile);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLevelLoaded();

    void AdditionalUnit();
    void CreateWave();
    void CreateUnitList(const Refs<Unit>& actorsToSpawn);
    static Routine Attacking(Ref<BotBrains> ai, Vec3 direction, float duration);

    std::optional<float> usualWaveInterval_; ///< kept while a death race runs at its own
};

} // namespace Drevolt
