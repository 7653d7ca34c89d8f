// Stands beside a map's path finder, and makes the ground where a soldier fell dear for a minute, so that the others
// find another way.
#pragma once

#include "engine/navigation/path_finder.h"

namespace Drevolt {

/// The graphs of every map.
namespace NavGraphs {
inline constexpr int kFoot = 0, kBoat = 1, kLandVehicle = 2;
}

/// `place` moved, across the ground, to at least `clearance` metres inside the map's edge: a wall that no cast finds.
Vec3 InsideTheEdge(Vec3 place, float clearance);

class AstarPathManager : public Component {
public:
    static inline Ref<AstarPathManager> instance;

    Ref<NavGraph> walkLayer;

    static void RegisterDeath(Vec3 point);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override { walkLayer = Get<PathFinder>()->Graph(NavGraphs::kFoot); }
    Routine SeriousCostsNode(int node);
};

} // namespace Drevolt
