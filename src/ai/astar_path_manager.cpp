/*
 * Keeps places inside the map's edge and raises the path cost of ground where someone died.
 */
#include "ai/astar_path_manager.h"

namespace Drevolt {

Vec3 InsideTheEdge(Vec3 place, float clearance) {
    const PathFinder* finder = PathFinder::Current();
    // Without a usable foot graph there is no edge to measure from, so the place comes back
    // unchanged.
    if (!finder || finder->graphSettings.empty() || finder->graphSettings[NavGraphs::kFoot].area.IsEmpty())
        return place;
    const Bounds& area = finder->graphSettings[NavGraphs::kFoot].area;
    place.x = Clamp(place.x, area.min.x + clearance, area.max.x - clearance);
    place.z = Clamp(place.z, area.min.z + clearance, area.max.z - clearance);
    return place;
}

void AstarPathManager::RegisterDeath(Vec3 point) {
    if (const auto nearest = instance && instance->walkLayer ? instance->walkLayer->Nearest(point) : std::nullopt)
        instance->StartRoutine(instance->SeriousCostsNode(nearest->node));
}

Routine AstarPathManager::SeriousCostsNode(int node) {
    constexpr std::uint32_t kPenalty = 200000; // a detour of 200 m
    constexpr float kMemory = 60;              // s
    // Penalties add up: two deaths on one node cost 400000 until the first expires, and each
    // routine takes back just its own share.
    walkLayer->Nodes()[node].penalty += kPenalty;
    co_await WaitSeconds(kMemory);
    // The graph may have gone during the wait.
    if (walkLayer)
        walkLayer->Nodes()[node].penalty -= kPenalty;
}

} // namespace Drevolt
