/*
 * Keeps the lists of units and vehicles in a battle, updates the units, and brings the dead back
 * in waves. BattleBegins gathers the spawn points, creates the bots and starts the timer of
 * CreateWave. Each wave picks the units whose delay has passed, asks their brains for a point,
 * places them on a free spot there and groups the bots among them into squads. Loading a level
 * empties the lists and stops the timer, so BattleBegins has to follow it.
 */
#include "core/match/unit_manager.h"

#include "ai/ai_brains.h"
#include "ai/ai_brains_zuzuzoroz.h"
#include "combat/vehicles/vehicle.h"
#include "core/flow/system_core.h"
#include "core/progress.h"
#include "core/units/unit.h"
#include "engine/math/random.h"
#include "engine/platform/preferences.h"
#include "player/hud/minimap.h"

namespace Drevolt {
namespace {

// In seconds.
constexpr float kShortestWaveInterval = 0.1f;
constexpr float kDeathRaceWaveInterval = 0.5f;
constexpr float kFirstWaveDelay = 1;
constexpr float kRespawnDelay = 6;
constexpr float kSquadStagger = 0.3f;

constexpr float kPersonalSpace = 1.2f;  ///< m between two soldiers of one wave, where the point has the spots
constexpr int kSpotDraws = 8;

// Two soldiers made on one spot stand inside each other, and the player would see the inside of a bot. `taken`
// starts with where the living stand, and gains each spot handed out.
Vec3 FreeSpawnPosition(const GeneratePoint& point, std::vector<Vec3>& taken) {
    Vec3 spot = point.GetSpawnPosition();
    const auto isTaken = [&] {
        return std::ranges::any_of(taken, [&](Vec3 other) { return Distance(Flat(other), Flat(spot)) < kPersonalSpace; });
    };
    // Eight draws in all, the first included. The last is accepted even if it is taken, so a
    // crowded point still spawns.
    for (int draw = 1; draw < kSpotDraws && isTaken(); ++draw)
        spot = point.GetSpawnPosition();
    taken.push_back(spot);
    return spot;
}

template <class Brains> Refs<BotBrains> BotsOfKind(const Refs<Unit>& units) {
    Refs<BotBrains> bots;
    for (const Unit* unit : units)
        if (auto* bot = unit->brains.As<Brains>(); bot && unit->isAI)
            bots.push_back(bot);
    return bots;
}

/// Small squads are likelier than large ones.
std::size_t DrawSquadSize(const GeneratePoint& point) {
    // With a capacity of 5 the inner draw gives a bound from 2 to 6, which the outer draw does not
    // reach, so a squad has at most 5.
    return Random::Index(2, Random::Index(2, point.TeamCapacity + 2));
}

void FormSquads(const GeneratePoint& point, const Refs<Unit>& arrivals) {
    Refs<BotBrains> waiting = BotsOfKind<AIBrains>(arrivals);
    for (float delay = 0; !waiting.empty(); delay += kSquadStagger) {
        const auto end = waiting.begin() + std::min(DrawSquadSize(point), waiting.size());
        Assort::Form({waiting.begin(), end}, delay);
        waiting.erase(waiting.begin(), end);
    }
    float delay = 0;
    for (BotBrains* loner : BotsOfKind<AIBrains_ZuzuzoRoz>(arrivals))
        Assort_ZuzuzoRoz::Form({loner}, std::exchange(delay, delay + kSquadStagger));
}

} // namespace

void UnitManager::OnCreate() {
    instance = this;
    AIBrains::SetupParameters();
    AIBrains_ZuzuzoRoz::SetupParameters();
    Scenes::Loaded().Subscribe(this, [this](const SceneInfo&) { OnLevelLoaded(); });
    Waiting2CreateTime = std::max(Waiting2CreateTime, kShortestWaveInterval);
    nameGenerator = Get<NameGenerator>();
}

void UnitManager::OnLevelLoaded() {
    // OnFrame and OnPhysicsStep test this before each unit, so a level loaded from within an
    // update ends their loops.
    playing = false;
    units.clear();
    aliveUnits = {};
    vehicles.clear();
    CreatePoints.clear();
    CancelInvokes();
    StopRoutines();
    // Only a death race stores a usual interval; with none stored the present one stays.
    Waiting2CreateTime = std::exchange(usualWaveInterval_, std::nullopt).value_or(Waiting2CreateTime);
}

void UnitManager::BattleBegins() {
    playing = true;
    CreatePoints = FindAll<GeneratePoint>();
    // Comes before the interval is shortened, because CreateAIUnit reads it for the first time of
    // death.
    AdditionalUnit();
    if (SystemCore::instance->DeathRaceMode)
        usualWaveInterval_ = std::exchange(Waiting2CreateTime, kDeathRaceWaveInterval);
    InvokeRepeating("CreateWave", kFirstWaveDelay, Waiting2CreateTime, [this] { CreateWave(); });
}

void UnitManager::AdditionalUnit() {
    const int side = Progress::SkinSide();
    // The spread only scales the update phase: 4 bots over a spread of 5 get 0, 0.2, 0.4 and 0.6
    // of the period.
    const auto enlist = [&](int team, int count, int spread) {
        for (int i = 0; i < count; ++i)
            CreateAIUnit(team, float(i) / float(spread), team == 0 ? side : 1 - side);
    };
    if (SystemCore::instance->DeathRaceMode) {
        // Five against four leaves the fifth place on team 0 to the player.
        enlist(1, 5, 4);
        enlist(0, 4, 5);
    } else if (SystemCore::instance->LoneWolfMode) {
        enlist(1, 9, 10);
    } else {
        enlist(0, QuorumA, QuorumA);
        enlist(1, QuorumB, QuorumB);
    }
}

void UnitManager::CreateAIUnit(int team, float fillRatio, int Skin) {
    // Skin matters only to team 0; team 1 draws any of its prefabs.
    const Template& body = team == 1 ? Random::Pick(zuzuzoRozUnitPrefab) : unitPrefab.at(Skin);
    Unit& unit = *body.Instantiate().Get<Unit>();
    unit.SetTeam(team);
    // Lies in the future: with an interval of 2 s, the bot is due once 2 + 6 = 8 s have passed
    // from now.
    unit.TimeOfDeath = Time::Now() + std::max(Waiting2CreateTime, kShortestWaveInterval);
    unit.lowRateUpdatePhase = fillRatio * Unit::kLowRatePeriod;
}

void UnitManager::Add2List(Unit& unit) {
    instance->units.push_back(unit);
    MinimapManager::ShowNewIcon(unit);
    unit.nickName = unit.isAI ? nameGenerator->Next() : Progress::PlayerName();
    if (!unit.isAI)
        instance->mainPlayer = unit;
}

void UnitManager::RemoveFromList(Unit& unit) { std::erase(instance->units, &unit); }
// A unit must keep its team between SetAlive and SetDie, which looks only in the list of the
// unit's present team.
void UnitManager::SetAlive(Unit& unit) { instance->aliveUnits.at(unit.team).push_back(unit); }
void UnitManager::SetDie(Unit& unit) { std::erase(instance->aliveUnits.at(unit.team), &unit); }
void UnitManager::AddVehicle2List(Vehicle& vehicle) { instance->vehicles.push_back(vehicle); }
void UnitManager::RemoveVehicleFromList(Vehicle& vehicle) { std::erase(instance->vehicles, &vehicle); }

// By index: an update may register or remove a unit.
void UnitManager::OnFrame() {
    for (std::size_t i = 0; playing && i < units.size(); ++i)
        units[i]->UpdateMe();
}

void UnitManager::OnPhysicsStep() {
    for (std::size_t i = 0; playing && i < units.size(); ++i)
        units[i]->FixedUpdateMe();
}

void UnitManager::CreateWave() {
    Refs<Unit> due;
    for (Unit* unit : units)
        if (unit->WhetherDead && !unit->IsRespawning() && Time::Now() > unit->TimeOfDeath + kRespawnDelay)
            due.push_back(unit);
    CreateUnitList(due);
}

void UnitManager::CreateUnitList(const Refs<Unit>& actorsToSpawn) {
    std::unordered_map<const GeneratePoint*, Refs<Unit>> arrivals;
    // Shared by all points of the wave, so that spots of neighbouring points are kept apart too.
    std::vector<Vec3> taken;
    for (const Refs<Unit>& team : aliveUnits)
        for (const Unit* unit : team)
            if (unit)
                taken.push_back(unit->Position());
    for (Unit* unit : actorsToSpawn) {
        // A unit that gets no point is not generated, and while it stays dead a later wave asks
        // again.
        if (const GeneratePoint* point = unit->brains->SetStarting()) {
            unit->GenerateAt(FreeSpawnPosition(*point, taken));
            arrivals[point].push_back(unit);
        }
    }
    // A point without arrivals gets an empty list here, for which FormSquads does nothing.
    for (const GeneratePoint* point : CreatePoints)
        FormSquads(*point, arrivals[point]);
}

} // namespace Drevolt
