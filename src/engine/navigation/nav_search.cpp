// A* over a graph's nodes. Detour has a search of its own, but as it is packaged it cannot be given penalties.
#include <queue>

#include "engine/navigation/nav_backend.h"

namespace Drevolt {
namespace {

constexpr float kCostPerMetre = 1000;
/// Trusting the estimate a little too much saves most of the work in the open, for a path at most this much longer.
constexpr float kEstimateWeight = 1.05f;

/// Where the shortest way from `from` to `to` that touches an edge does so, seen from above. Going through the middles
/// of the edges instead would make a staircase of every diagonal across the square tiles.
Vec3 Crossing(Vec3 left, Vec3 right, Vec3 from, Vec3 to) {
    const Vec3 edge = Flat(right - left);
    const auto offEdge = [&](Vec3 point) { return std::abs(Cross(edge, point - left).y); };
    const float near = offEdge(from), far = offEdge(to);
    if (near + far < kTinyLength)
        return Lerp(left, right, Dot(from - left, edge) / std::max(LengthSquared(edge), kTinyLength));
    return Lerp(left, right, Dot(Lerp(from, to, near / (near + far)) - left, edge) / LengthSquared(edge));
}

} // namespace

std::vector<int> NavGraph::Backend::Search(std::span<const NavNode> nodes, GraphPoint from, GraphPoint to,
                                           const TagPenalties& tags) {
    using Candidate = std::pair<float, int>; // estimated cost of the whole way, and node
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> open;
    visits[from.node] = {.search = ++searches, .entry = from.position};
    open.emplace(0, from.node);

    while (!open.empty() && open.top().second != to.node) {
        const int node = open.top().second;
        open.pop();
        Visit& here = visits[node];
        if (std::exchange(here.closed, true))
            continue;
        for (const Portal& portal : polygons[node].portals) {
            Visit& next = visits[portal.node];
            const bool seen = next.search == searches;
            if (seen && next.closed)
                continue;
            // Every path ends in the last node, so its price decides nothing; charging it would search the whole map.
            const NavNode& entered = nodes[portal.node];
            const float toll =
                portal.node == to.node ? 0 : float(entered.penalty) + float(tags[entered.tag % kNavTagCount]);
            const Vec3 entry = Crossing(portal.left, portal.right, here.entry, to.position);
            const float cost = here.cost + Distance(here.entry, entry) * kCostPerMetre + toll;
            const auto estimate = [&](Vec3 point) { return Distance(point, to.position) * kCostPerMetre; };
            if (seen && cost + estimate(entry) >= next.cost + estimate(next.entry))
                continue;
            next = {searches, node, cost, entry};
            open.emplace(cost + estimate(entry) * kEstimateWeight, portal.node);
        }
    }

    std::vector<int> corridor;
    for (int node = open.empty() ? from.node : to.node; node >= 0; node = visits[node].cameFrom)
        corridor.push_back(node);
    std::ranges::reverse(corridor);
    return corridor;
}

} // namespace Drevolt
