#include "ai/astar_path_manager.h"

namespace Drevolt {

void AstarPathManager::RegisterDeath(Vec3 point) {
    if (const auto nearest = instance && instance->walkLayer ? instance->walkLayer->Nearest(point) : std::nullopt)
        instance->StartRoutine(instance->SeriousCostsNode(nearest->node));
}

Routine AstarPathManager::SeriousCostsNode(int node) {
    constexpr std::uint32_t kPenalty = 200000; // a detour of 200 m
    constexpr float kMemory = 60;              // s
    walkLayer->Nodes()[node].penalty += kPenalty;
    co_await WaitSeconds(kMemory);
    if (walkLayer)
        walkLayer->Nodes()[node].penalty -= kPenalty;
}

} // namespace Drevolt
