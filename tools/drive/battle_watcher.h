// Finds the figures of `report` by watching a battle from outside; the game keeps no counters for it.
#pragma once

#include <map>
#include <optional>
#include <set>

#include "drive/answer.h"
#include "engine/data/log.h"
#include "engine/physics/collider.h"

namespace Drevolt {

class GeneratePoint;
class Unit;
class Vehicle;

class BattleWatcher : public Referable {
public:
    /// Make one when a map has just loaded.
    BattleWatcher();

    /// After every frame.
    void Watch(float stepMilliseconds);
    Answer Report() const;

private:
    /// Where a bot last was a metre from where it had been.
    struct Rest {
        Vec3 position;
        float since = 0;
    };
    struct Fall {
        float since = 0; ///< when he went down
        bool counted = false;
    };
    struct Trip {
        Ref<Vehicle> vehicle;
        Vec3 position;
    };

    void WatchPoints();
    void WatchBot(const Unit& unit);
    void WatchBounds(const Unit& unit);
    /// Counts a living soldier the first time one fall of his passes `kLongLie`, and says where he lies.
    void WatchFall(const Unit& unit);
    /// Says who left the world, where and how, the first time each does.
    void LogStray(const Unit& unit, Vec3 before, float ground) const;
    void WatchVehicles();

    int errorsBefore_ = Log::ErrorCount();
    Ref<TerrainCollider> terrain_;
    Bounds area_;
    std::vector<float> stepTimes_;
    std::vector<int> kills_{0, 0};
    std::optional<float> firstKill_;
    std::map<const GeneratePoint*, int> owners_;
    int captures_ = 0;
    std::map<const Unit*, Rest> rests_;
    double botSeconds_ = 0, stuckSeconds_ = 0;
    std::set<const Unit*> strays_;
    std::map<const Unit*, Fall> fallenSince_; ///< each soldier who lies now
    int longLies_ = 0;
    std::map<const Unit*, Vec3> lastSeen_; ///< centres on the frame before
    std::vector<Trip> trips_;
    std::map<std::string, float> driven_{{"car", 0}, {"armoured", 0}, {"boat", 0}, {"helicopter", 0}};
    int voxelHits_ = 0;
};

} // namespace Drevolt
