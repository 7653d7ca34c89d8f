// What a `NavGraph` keeps beside its nodes: Detour's mesh, and the links between nodes in a form that is quick to
// search.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/nav_graph.h"

namespace Drevolt {

/// One tile as Detour stores it.
using NavTile = std::vector<unsigned char>;

/// The flag of a polygon that is a node; those that were dropped have none.
inline constexpr unsigned short kKeptPolygon = 1;

/// The tiles that hold anything, and the grid that they lie on.
struct NavTiles {
    dtNavMeshParams layout{};
    std::vector<NavTile> tiles;
};

NavTiles BakeTiles(const TriangleSoup& geometry, const NavSettings& settings);

struct NavGraph::Backend {
    /// A way from one node into the next.
    struct Portal {
        int node;
        Vec3 left, right;
    };

    struct Polygon {
        dtPolyRef ref;
        Bounds bounds;
        int region = -1; ///< nodes of one region can reach each other
        std::vector<Portal> portals;
    };

    /// What a search knows of a node; void unless `search` is the present one.
    struct Visit {
        std::uint32_t search = 0;
        int cameFrom = -1;
        float cost = 0;
        Vec3 entry;
        bool closed = false;
    };

    /// False when Detour refuses the tiles.
    bool Load(NavTiles source);
    int NodeOf(dtPolyRef ref) const { return nodeOfPolygon[mesh.decodePolyIdTile(ref)][mesh.decodePolyIdPoly(ref)]; }
    void LinkNodes(std::span<NavNode> nodes);
    void NumberRegions();
    std::vector<int> Search(std::span<const NavNode> nodes, GraphPoint from, GraphPoint to, const TagPenalties& tags);

    NavTiles data; ///< `mesh` works in place in these
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    std::vector<Polygon> polygons;               ///< one for each node
    std::vector<std::vector<int>> nodeOfPolygon; ///< by tile; -1 for a dropped one
    std::vector<Visit> visits;
    std::uint32_t searches = 0;
};

} // namespace Drevolt
