#include "drive/battle_watcher.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include "ai/ai_brains.h"
#include "ai/astar_path_manager.h"
#include "combat/vehicles/heliport.h"
#include "combat/vehicles/surface_vehicles.h"
#include "core/flow/system_core.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"
#include "drive/timings.h"
#include "voxel/voxel_object.h"

namespace Drevolt {
namespace {

constexpr float kStuckAfter = 15; ///< s without moving a metre
constexpr float kLongLie = 30;    ///< s on the ground on end

bool IsInCaptureZone(Vec3 position) {
    return std::ranges::any_of(UnitManager::instance->CreatePoints, [&](const Ref<GeneratePoint>& point) {
        const auto* flag = point.As<Battalion>();
        return flag && Distance(flag->Position(), position) < flag->TakeOverRadius;
    });
}

const char* KindOf(const Ref<Vehicle>& vehicle) {
    return vehicle.As<heliport>()      ? "helicopter"
           : vehicle.As<Boat>()        ? "boat"
           : vehicle.As<ArmouredCar>() ? "armoured"
                                       : "car";
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

} // namespace

BattleWatcher::BattleWatcher() : terrain_(FindFirst<TerrainCollider>()) {
    if (const PathFinder* finder = PathFinder::Current())
        area_ = finder->graphSettings.at(NavGraphs::kFoot).area;
    for (Brikkel::VoxelObject* building : FindAll<Brikkel::VoxelObject>())
        building->onDestruction.Subscribe(this, [this](Vec3, float) { ++voxelHits_; });
}

void BattleWatcher::Watch(float stepMilliseconds) {
    const SettlementInterface* board = SettlementInterface::instance;
    if (!board || Time::Delta() == 0)
        return;
    stepTimes_.push_back(stepMilliseconds);
    kills_ = {board->BlueKillCount, board->RedKillCount};
    if (!firstKill_ && kills_[0] + kills_[1] > 0)
        firstKill_ = SystemCore::instance->lapse();
    WatchPoints();
    WatchVehicles();
    for (const Unit* unit : UnitManager::instance->units) {
        if (unit->WhetherDead) {
            rests_.erase(unit);
            fallenSince_.erase(unit);
            continue;
        }
        WatchFall(*unit);
        WatchBot(*unit);
        WatchBounds(*unit);
    }
}

void BattleWatcher::WatchPoints() {
    for (const GeneratePoint* point : UnitManager::instance->CreatePoints) {
        int& owner = owners_.try_emplace(point, point->Team).first->second;
        if (std::exchange(owner, point->Team) == point->Team)
            continue;
        ++captures_;
        const auto* flag = dynamic_cast<const Battalion*>(point);
        fmt::print(stderr, "watcher: point {} to team {} at {:.1f} s\n", flag ? Battalion::NameOf(flag->pointKey) : "?",
                   point->Team, SystemCore::instance->lapse());
    }
}

void BattleWatcher::WatchBot(const Unit& unit) {
    const auto* bot = unit.brains.As<BotBrains>();
    if (!bot)
        return;
    const Rest here{unit.GetPosition(), Time::Now()};
    Rest& rest = rests_.try_emplace(&unit, here).first->second;
    if (Distance(rest.position, here.position) >= 1)
        rest = here;
    botSeconds_ += Time::Delta();
    const auto* infantry = unit.brains.As<AIBrains>();
    if (here.since - rest.since >= kStuckAfter && !bot->HaveAim() && !(infantry && infantry->withTactical()) &&
        !IsInCaptureZone(here.position))
        stuckSeconds_ += Time::Delta();
}

void BattleWatcher::WatchFall(const Unit& unit) {
    if (!unit.stumble) {
        fallenSince_.erase(&unit);
        return;
    }
    Fall& fall = fallenSince_.try_emplace(&unit, Fall{Time::Now()}).first->second;
    if (fall.counted || Time::Now() - fall.since < kLongLie)
        return;
    fall.counted = true;
    ++longLies_;
    const Vec3 at = unit.GetPosition();
    const Unit* player = UnitManager::instance->mainPlayer.Get();
    const std::string far =
        player ? fmt::format(", {:.0f} m from the player", Distance(player->GetPosition(), at)) : "";
    fmt::print(stderr,
               "watcher: down {:.0f} s at {:.1f} s: {} of team {}, at ({:.2f} {:.2f} {:.2f}), moving {:.2f} m/s{}{}\n",
               kLongLie, SystemCore::instance->lapse(), unit.nickName, unit.team, at.x, at.y, at.z,
               Length(unit.GetVelocity()), far, unit.inWater ? ", in water" : "");
}

void BattleWatcher::WatchBounds(const Unit& unit) {
    const Vec3 position = unit.GetCenterPosition();
    const Vec3 onGrid = terrain_ ? position - terrain_->Position() : Vec3();
    const HeightGrid* grid = terrain_ ? terrain_->Shape().grid.get() : nullptr;
    const bool buried = grid && grid->Covers(onGrid.x, onGrid.z) && onGrid.y < grid->HeightAt(onGrid.x, onGrid.z);
    const bool beyond = !unit.IsGetOn() && !area_.IsEmpty() && !area_.Contains(Flat(position));
    const Vec3 before = std::exchange(lastSeen_[&unit], position);
    if ((buried || beyond) && strays_.insert(&unit).second)
        LogStray(unit, before, buried ? grid->HeightAt(onGrid.x, onGrid.z) + terrain_->Position().y : NAN);
}

void BattleWatcher::LogStray(const Unit& unit, Vec3 before, float ground) const {
    const auto place = [](Vec3 at) { return fmt::format("({:.2f} {:.2f} {:.2f})", at.x, at.y, at.z); };
    std::string how = fmt::format("moving {}", place(unit.GetVelocity()));
    if (const Vehicle* vehicle = unit.RiddenVehicle()) {
        const float tilt = kRadToDeg * std::acos(Clamp(vehicle->Self().Up().y, -1, 1));
        how +=
            fmt::format(", riding {} at {} tilted {:.0f} deg", vehicle->Self().name, place(vehicle->Position()), tilt);
    }
    if (unit.stumble)
        how += ", down";
    if (unit.inWater)
        how += ", in water";
    const std::string where =
        std::isnan(ground) ? "beyond the edge" : fmt::format("below the ground at {:.2f}", ground);
    fmt::print(stderr, "watcher: out of the world at {:.1f} s: {} of team {}, {}, at {}, a frame before at {}, {}\n",
               SystemCore::instance->lapse(), unit.nickName, unit.team, where, place(unit.GetCenterPosition()),
               place(before), how);
}

void BattleWatcher::WatchVehicles() {
    for (const Trip& trip : std::exchange(trips_, {}))
        if (trip.vehicle)
            driven_[KindOf(trip.vehicle)] += Length(Flat(trip.vehicle->Position() - trip.position));
    for (Vehicle* vehicle : UnitManager::instance->vehicles)
        if (vehicle->HasDriver() && vehicle->Driver()->isAI)
            trips_.push_back({vehicle, vehicle->Position()});
}

Answer BattleWatcher::Report() const {
    Answer driven;
    for (const auto& [kind, metres] : driven_)
        driven.Add(kind, metres);
    return Answer()
        .Add("kills", kills_)
        .Add("first_kill_s", firstKill_.value_or(NAN)) // null until there is one
        .Add("captures", captures_)
        .Add("stuck_share", botSeconds_ > 0 ? stuckSeconds_ / botSeconds_ : 0)
        .Add("out_of_world", strays_.size())
        .Add("long_lying", longLies_)
        .Add("driven_m", driven)
        .Add("voxel_hits", voxelHits_)
        .Add("errors", Log::ErrorCount() - errorsBefore_)
        .Add("step_ms", Summarize(stepTimes_))
        .Add("peak_rss_mb", PeakMegabytes());
}

} // namespace Drevolt
