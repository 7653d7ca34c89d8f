/*
 * Turns Detour tiles into a graph of convex nodes and answers questions of place and route on it.
 * Load hands the tiles to Detour, then ListNodes numbers the kept polygons, links them and marks
 * their regions; after a bake, regions without a seed are dropped and the listing is done again.
 * The nodes, polygons and visits run in parallel, so one index is good for all three until the
 * next listing. Queries begin by snapping a position to the graph and work on from that node.
 */
#include "engine/navigation/nav_graph.h"

#include "engine/data/log.h"
#include "engine/navigation/nav_backend.h"

namespace Drevolt {
namespace {

constexpr int kQueryNodes = 64;   ///< Detour's own search is not used
constexpr float kCloseBy = 2;     ///< m; most positions are this near the graph, and Detour finds those quickly
constexpr int kLongestSlide = 16; ///< nodes

Vec3 VertexOf(const dtMeshTile& tile, const dtPoly& polygon, int corner) {
    // The corner wraps so that the last edge finds its end: edge 3 of a quad runs from corner 3 to
    // corner 4, which is corner 0.
    const float* xyz = &tile.verts[3 * polygon.verts[corner % polygon.vertCount]];
    return {xyz[0], xyz[1], xyz[2]};
}

} // namespace

bool NavGraph::Backend::Load(NavTiles source) {
    // Moved into place before the mesh sees it: addTile is not told to take ownership and keeps
    // pointing into these bytes, so they must neither move nor be freed while the mesh is in use.
    data = std::move(source);
    // No tiles make a valid graph without nodes. The mesh and the query stay uninitialised then,
    // so a search has to test for nodes before it calls them.
    if (data.tiles.empty())
        return true;
    if (dtStatusFailed(mesh.init(&data.layout)))
        return false;
    for (NavTile& tile : data.tiles)
        if (dtStatusFailed(mesh.addTile(tile.data(), int(tile.size()), 0, 0, nullptr)))
            return false;
    filter.setIncludeFlags(kKeptPolygon);
    return dtStatusSucceed(query.init(&mesh, kQueryNodes));
}

void NavGraph::Backend::LinkNodes(std::span<NavNode> nodes) {
    for (std::size_t node = 0; node < nodes.size(); ++node) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* polygon = nullptr;
        mesh.getTileAndPolyByRefUnsafe(polygons[node].ref, &tile, &polygon);
        // Every edge starts as boundary and each link clears its own bit: a quad starts at 1111 in
        // binary, and a neighbour across edge 1 leaves 1101.
        nodes[node].boundaryEdges = std::uint8_t((1 << polygon->vertCount) - 1);
        for (unsigned index = polygon->firstLink; index != DT_NULL_LINK; index = tile->links[index].next) {
            const dtLink& link = tile->links[index];
            if (NodeOf(link.ref) < 0)
                continue;
            // Across a tile's border the neighbour may share only a part of the edge.
            const bool partial = link.side != 0xff;
            // Detour stores the shared part in 255ths of the edge: 51 and 204 give a portal from
            // 0.2 to 0.8 of its length. An edge that meets several polygons gets a portal for
            // each.
            const Vec3 left = VertexOf(*tile, *polygon, link.edge), right = VertexOf(*tile, *polygon, link.edge + 1);
            polygons[node].portals.push_back({NodeOf(link.ref), Lerp(left, right, partial ? link.bmin / 255.0f : 0),
                                              Lerp(left, right, partial ? link.bmax / 255.0f : 1)});
            nodes[node].boundaryEdges &= ~(1 << link.edge);
        }
    }
}

// Floods outward from each node that has no region yet. A region is named after the node its flood
// began at, so the number is also a valid node index: with 0, 1 and 2 linked and 3 alone, the
// regions are 0, 0, 0 and 3.
void NavGraph::Backend::NumberRegions() {
    for (int first = 0; first < int(polygons.size()); ++first) {
        std::vector<int> open{first};
        while (!open.empty()) {
            Polygon& polygon = polygons[open.back()];
            open.pop_back();
            if (polygon.region >= 0)
                continue;
            polygon.region = first;
            for (const Portal& portal : polygon.portals)
                open.push_back(portal.node);
        }
    }
}

NavGraph::NavGraph() : backend_(std::make_unique<Backend>()) {}

NavGraph::~NavGraph() = default;

std::unique_ptr<NavGraph> NavGraph::Bake(const TriangleSoup& geometry, const NavSettings& settings) {
    auto graph = std::make_unique<NavGraph>();
    graph->settings_ = settings;
    if (!graph->backend_->Load(BakeTiles(geometry, settings))) {
        Log::Error("The navigation mesh has too many tiles or polygons: bake it with larger cells");
        // Not null: the caller gets a graph whose nodes were never listed, and its queries come
        // back empty.
        return graph;
    }
    graph->ListNodes();
    graph->DropUnseededRegions();
    return graph;
}

std::unique_ptr<NavGraph> NavGraph::Bake(const NavSettings& settings) {
    return Bake(Physics::StaticTriangles(settings.layers), settings);
}

void NavGraph::ListNodes() {
    Backend& backend = *backend_;
    const dtNavMesh& mesh = backend.mesh;
    nodes_.clear();
    backend.polygons.clear();
    backend.nodeOfPolygon.assign(backend.data.tiles.size(), {});
    for (int tileIndex = 0; tileIndex < int(backend.data.tiles.size()); ++tileIndex) {
        const dtMeshTile& tile = *mesh.getTile(tileIndex);
        backend.nodeOfPolygon[tileIndex].assign(tile.header->polyCount, -1);
        for (int index = 0; index < tile.header->polyCount; ++index) {
            const dtPoly& polygon = tile.polys[index];
            if (polygon.flags != kKeptPolygon)
                continue;
            backend.nodeOfPolygon[tileIndex][index] = int(nodes_.size());
            NavNode& node = nodes_.emplace_back();
            Bounds bounds;
            for (int corner = 0; corner < polygon.vertCount; ++corner) {
                bounds.Include(node.vertices.emplace_back(VertexOf(tile, polygon, corner)));
                // The mean of the corners of a convex polygon lies inside it, which NearestIn
                // relies on for its first bound.
                node.center += node.vertices.back() / float(polygon.vertCount);
            }
            backend.polygons.push_back({mesh.getPolyRefBase(&tile) | dtPolyRef(index), bounds});
        }
    }
    // Links can point to nodes further on, so all must be numbered before this, and the regions
    // spread through the portals made here.
    backend.LinkNodes(nodes_);
    backend.NumberRegions();
    backend.visits.assign(nodes_.size(), {});
}

void NavGraph::DropUnseededRegions() {
    if (settings_.seeds.empty() || nodes_.empty())
        return;
    std::vector<bool> seeded(nodes_.size());
    for (Vec3 seed : settings_.seeds)
        if (const auto nearest = Nearest(seed))
            seeded[backend_->polygons[nearest->node].region] = true;
    // Clearing the flag hides a polygon from Detour's filter and from ListNodes alike. The flag
    // lies in the tile's own bytes, so Write stores it as well. The listing that follows gives the
    // remaining nodes new indices.
    for (const Backend::Polygon& polygon : backend_->polygons)
        if (!seeded[polygon.region])
            backend_->mesh.setPolyFlags(polygon.ref, 0);
    ListNodes();
}

std::optional<GraphPoint> NavGraph::Nearest(Vec3 position) const { return NearestIn(position, std::nullopt); }

std::optional<GraphPoint> NavGraph::NearestIn(Vec3 position, std::optional<int> region) const {
    if (nodes_.empty())
        return {};
    const Backend& backend = *backend_;
    const auto allowed = [&](int node) { return !region || backend.polygons[node].region == *region; };

    const Vec3 extent{kCloseBy};
    dtPolyRef ref = 0;
    Vec3 point;
    backend.query.findNearestPoly(&position.x, &extent.x, &backend.filter, &ref, &point.x);
    // The box reaches 2 m along each axis but about 3.5 m to its corners. A hit beyond 2 m could
    // therefore lose to a polygon outside the box, and is left to the full scan.
    if (ref && allowed(backend.NodeOf(ref)) && Distance(point, position) <= kCloseBy)
        return GraphPoint{backend.NodeOf(ref), point};

    // A node's centre lies on it, so the nearest centre bounds the distance and few nodes need an exact test.
    float least = INFINITY;
    std::optional<GraphPoint> nearest;
    for (int node = 0; node < int(nodes_.size()); ++node) {
        if (const float distance = DistanceSquared(nodes_[node].center, position); distance < least && allowed(node)) {
            least = distance;
            nearest = {node, nodes_[node].center};
        }
    }
    for (int node = 0; node < int(nodes_.size()); ++node) {
        const Backend::Polygon& polygon = backend.polygons[node];
        // The box round the corners gives a cheap estimate of how near the polygon can come. With
        // a centre found at 5 m, least is 25, and a box 6 m away gives 36 and is passed over.
        if (!(DistanceSquared(glm::clamp(position, polygon.bounds.min, polygon.bounds.max), position) <= least) ||
            !allowed(node))
            continue;
        backend.query.closestPointOnPoly(polygon.ref, &position.x, &point.x, nullptr);
        if (const float distance = DistanceSquared(point, position); distance < least) {
            least = distance;
            nearest = {node, point};
        }
    }
    return nearest;
}

Route NavGraph::FindRoute(Vec3 from, Vec3 to, const TagPenalties& tagPenalties) const {
    Backend& backend = *backend_;
    const auto start = Nearest(from);
    // Keeping the end within the start's region means that the search has a way to find. A target
    // on an island gives a route to the nearest point on this side.
    const auto end = start ? NearestIn(to, backend.polygons[start->node].region) : std::nullopt;
    if (!end)
        return {};

    // Search writes to the backend's visits although this method is const, so two calls on one
    // graph must not overlap.
    Route route{.nodes = backend.Search(nodes_, *start, *end, tagPenalties)};
    std::vector<dtPolyRef> corridor;
    for (int node : route.nodes)
        corridor.push_back(backend.polygons[node].ref);
    // Room for the start, the end and one corner for each polygon; the real count trims it
    // afterwards.
    route.points.resize(corridor.size() + 2);
    int count = 0;
    backend.query.findStraightPath(&start->position.x, &end->position.x, corridor.data(), int(corridor.size()),
                                   &route.points[0].x, nullptr, nullptr, &count, int(route.points.size()));
    route.points.resize(count);
    return route;
}

Vec3 NavGraph::Slide(Vec3 from, Vec3 to) const {
    const auto start = Nearest(from);
    if (!start)
        return from;
    const Backend& backend = *backend_;
    Vec3 reached = start->position;
    dtPolyRef crossed[kLongestSlide];
    int count = 0;
    backend.query.moveAlongSurface(backend.polygons[start->node].ref, &start->position.x, &to.x, &backend.filter,
                                   &reached.x, crossed, &count, kLongestSlide);
    // Detour moves across the polygons without following their height, so the result is put onto
    // the last polygon crossed.
    Vec3 onSurface = reached;
    if (count > 0)
        backend.query.closestPointOnPoly(crossed[count - 1], &reached.x, &onSurface.x, nullptr);
    return onSurface;
}

} // namespace Drevolt
