// A navigation mesh for one kind of traveller: convex polygons (nodes), each with a tag and a penalty.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/physics.h"

namespace Drevolt {

struct NavSettings {
    enum class Medium {
        Land,  ///< the ground, but not where the water is deeper than `waterDepth`
        Water, ///< the water's surface, where it is at least `waterDepth` deep
    };

    float agentRadius = 0.4f;      ///< m kept clear of every edge
    float agentHeight = 1.8f;      ///< m
    float stepHeight = 0.4f;       ///< m
    float slopeLimit = 45;         ///< degrees
    float cellSize = 0.2f;         ///< m; about half the radius. Baking time goes with its inverse square.
    float cellHeight = 0.1f;       ///< m
    LayerMask layers = kAllLayers; ///< of the colliders that the graph is baked from

    Medium medium = Medium::Land;
    float waterHeight = -10000; ///< m
    float waterDepth = 0.8f;    ///< m

    Bounds area; ///< only x and z count; empty for all of the geometry
    /// Only what can be reached from the node nearest one of these is kept: no roofs, no insides of closed houses.
    /// Without seeds everything is.
    std::vector<Vec3> seeds;
};

struct NavNode {
    std::vector<Vec3> vertices;
    std::uint8_t boundaryEdges = 0; ///< bit i: no node lies beyond the edge from vertex i to the next
    Vec3 center;
    std::uint8_t tag = 0;      ///< below `kNavTagCount`
    std::uint32_t penalty = 0; ///< added to a path that enters the node; a metre costs 1000

    bool IsBoundary(int edge) const { return boundaryEdges >> edge & 1; }
};

inline constexpr int kNavTagCount = 32;
using TagPenalties = std::array<std::uint32_t, kNavTagCount>;

struct GraphPoint {
    int node = 0; ///< index into `NavGraph::Nodes`
    Vec3 position;
};

struct Route {
    std::vector<Vec3> points; ///< the start, every corner and the end, all on the graph
    std::vector<int> nodes;
};

class NavGraph final : public Referable {
public:
    /// Uses every core.
    static std::unique_ptr<NavGraph> Bake(const TriangleSoup& geometry, const NavSettings& settings);
    /// From the static colliders of the present scene.
    static std::unique_ptr<NavGraph> Bake(const NavSettings& settings);

    NavGraph(); ///< without nodes
    ~NavGraph() override;

    const NavSettings& Settings() const { return settings_; }
    /// Tags and penalties may be changed at any time.
    std::span<NavNode> Nodes() { return nodes_; }
    std::span<const NavNode> Nodes() const { return nodes_; }

    /// The nearest point of the graph, however far away. Empty only for a graph without nodes.
    std::optional<GraphPoint> Nearest(Vec3 position) const;
    /// The cheapest way from the point nearest `from` to the point nearest `to` that can be reached from there.
    /// Empty only for a graph without nodes.
    Route FindRoute(Vec3 from, Vec3 to, const TagPenalties& tagPenalties = {}) const;
    /// Goes straight from the point nearest `from` towards `to`, sliding along the graph's edge. For short moves.
    Vec3 Slide(Vec3 from, Vec3 to) const;

    /// With the settings, tags and penalties.
    void Write(std::ostream& out) const;
    static std::unique_ptr<NavGraph> Read(std::istream& in); ///< null for damaged data

private:
    struct Backend;

    void ListNodes();
    void DropUnseededRegions();
    std::optional<GraphPoint> NearestIn(Vec3 position, std::optional<int> region) const;

    NavSettings settings_;
    std::vector<NavNode> nodes_;
    std::unique_ptr<Backend> backend_;
};

} // namespace Drevolt
