// Turns triangles into Detour's tiles with Recast.
#include <bit>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/navigation/nav_backend.h"
#include "engine/scene/jobs.h"

namespace Drevolt {
namespace {

/// Small tiles keep nodes small, so that a penalty on one marks a spot and not a whole field.
constexpr int kTileCells = 32;
// Recast takes this in cells, whereas the two detail values below are scaled to world units in
// `Bake`.
constexpr float kEdgeError = 1.1f;  ///< cells that a simplified outline may stray
constexpr int kSmallestIsland = 16; ///< cells
constexpr float kDetailSpacing = 8; ///< cells between height samples
constexpr float kDetailError = 2;   ///< cell heights
constexpr int kPolygonIdBits = 22;  ///< Detour shares these between a polygon's tile and its index there
// Leaves room for at least 64 polygons in a tile, however many tiles there are.
constexpr int kLeastPolygonBits = 6;

// Recast's objects must go back through its own free functions, so the deleter is a plain function
// pointer given along with each object.
template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;

// Does all shared work in the constructor: bounds, tile grid and the triangles of each tile. After
// that it is only read, so `Bake` can run for many tiles at once. It keeps references, so the
// geometry and the settings must outlive it.
class TileBaker {
public:
    TileBaker(const TriangleSoup& geometry, const NavSettings& settings);

    Int2 TileCount() const { return tileCount_; }
    Vec3 Origin() const { return bounds_.min; }
    float TileSize() const { return kTileCells * settings_.cellSize; }
    /// Empty where nothing is walkable.
    NavTile Bake(int tile) const;

private:
    void SortTrianglesIntoTiles();
    Int2 TileAt(Vec3 position) const;
    // Counts cell heights up from the bottom of the bounds. `Rasterize` starts its field at the
    // same height, so the result compares directly with a span's `smin` and `smax`.
    int Level(float height) const { return int(std::floor((height - bounds_.min.y) / settings_.cellHeight)); }
    bool Rasterize(rcContext& context, int tile, rcHeightfield& field) const;
    void CutDeepWater(rcHeightfield& field) const;
    void LayWaterSurface(rcContext& context, rcHeightfield& field) const;
    void CutOutsideArea(rcHeightfield& field) const;
    NavTile Pack(int tile, rcPolyMesh& polygons, const rcPolyMeshDetail& detail) const;

    const TriangleSoup& geometry_;
    const NavSettings& settings_;
    Bounds bounds_;
    Int2 tileCount_;
    // `radius_` and `border_` count cells across, `height_` and `climb_` cell heights. `border_`
    // is computed from `radius_`, so it must be declared after it.
    int radius_, height_, climb_, border_; ///< in cells
    std::vector<std::vector<int>> indicesOfTile_;
};

// The radius and the height round up, so that an agent gets no less room than it needs; the step
// rounds to the nearest. The 0.01 absorbs rounding error: a quotient of 3.000001 stays 3 cells and
// does not become 4. The border is wider than the radius because erosion eats that far in from the
// field's edge, and this must not reach the tile proper.
TileBaker::TileBaker(const TriangleSoup& geometry, const NavSettings& settings)
    : geometry_(geometry), settings_(settings),
      radius_(int(std::ceil(settings.agentRadius / settings.cellSize - 0.01f))),
      height_(int(std::ceil(settings.agentHeight / settings.cellHeight))),
      climb_(int(std::round(settings.stepHeight / settings.cellHeight))), border_(radius_ + 3) {
    for (Vec3 position : geometry.positions)
        bounds_.Include(position);
    // Without geometry the tile count stays zero, and `BakeTiles` then has nothing to bake.
    if (bounds_.IsEmpty())
        return;
    // The surface may lie above all geometry, and the field must reach up to it.
    if (settings.medium == NavSettings::Medium::Water)
        bounds_.max.y = std::max(bounds_.max.y, settings.waterHeight);
    bounds_.max.y += settings.agentHeight;
    // The area replaces only the horizontal extent; heights still come from the geometry.
    if (!settings.area.IsEmpty()) {
        bounds_.min = {settings.area.min.x, bounds_.min.y, settings.area.min.z};
        bounds_.max = {settings.area.max.x, bounds_.max.y, settings.area.max.z};
    }
    // Rounds up, so the last row and column may reach past the bounds. With cells of 0.25 a tile
    // is 8 wide, and 70 units take 9 tiles.
    tileCount_ = glm::max(Int2(glm::ceil(Vec2(bounds_.Size().x, bounds_.Size().z) / TileSize())), 1);
    SortTrianglesIntoTiles();
}

// May lie outside the grid, so callers must clamp. Rounding down matters: a position just before
// the origin gives -1, where a plain cast would give 0.
Int2 TileBaker::TileAt(Vec3 position) const {
    const Vec3 tile = glm::floor((position - bounds_.min) / TileSize());
    return {tile.x, tile.z};
}

// A triangle goes to every tile whose bordered square its box touches, so neighbouring tiles see
// the same ground along their seam. The number of indices must be a multiple of three, or the
// iterator would step over the end.
void TileBaker::SortTrianglesIntoTiles() {
    indicesOfTile_.resize(tileCount_.x * tileCount_.y);
    const float border = float(border_) * settings_.cellSize;
    for (auto corners = geometry_.indices.begin(); corners != geometry_.indices.end(); corners += 3) {
        Bounds triangle;
        for (int corner = 0; corner < 3; ++corner)
            triangle.Include(geometry_.positions[corners[corner]]);
        // Only one side of each range is clamped. A triangle wholly before the grid gets a last
        // tile of -1 against a first of 0, so the loops skip it, and one wholly beyond the grid is
        // skipped likewise.
        const Int2 first = glm::max(TileAt(triangle.min - border), 0);
        const Int2 last = glm::min(TileAt(triangle.max + border), tileCount_ - 1);
        for (int z = first.y; z <= last.y; ++z) {
            for (int x = first.x; x <= last.x; ++x) {
                std::vector<int>& indices = indicesOfTile_[x + z * tileCount_.x];
                indices.insert(indices.end(), corners, corners + 3);
            }
        }
    }
}

// Takes the walkable mark from ground that lies `waterDepth` or more below the surface; the spans
// remain as solid matter. With the bounds starting at 0, water at 2, a depth of 0.5 and cell
// heights of 0.25, spans that end at level 6 or lower are cut.
void TileBaker::CutDeepWater(rcHeightfield& field) const {
    const int deepest = Level(settings_.waterHeight - settings_.waterDepth);
    for (rcSpan* column : std::span(field.spans, field.width * field.height))
        for (rcSpan* span = column; span; span = span->next)
            if (int(span->smax) <= deepest)
                span->area = RC_NULL_AREA;
}

/// Over every column whose bed is deep enough and that has nothing in a boat's way.
void TileBaker::LayWaterSurface(rcContext& context, rcHeightfield& field) const {
    const int surface = Level(settings_.waterHeight), keel = Level(settings_.waterHeight - settings_.waterDepth);
    for (int column = 0; column < field.width * field.height; ++column) {
        // A column without spans has no bed and stays closed. Spans are ordered from the bottom
        // up, so the first is the bed.
        bool open = field.spans[column] && int(field.spans[column]->smax) <= keel;
        // Each span must end at or below the keel or leave `height_` free above the surface. A
        // rock that breaks the surface closes the column, while a high bridge does not.
        for (const rcSpan* span = field.spans[column]; span; span = span->next)
            open &= int(span->smax) <= keel || int(span->smin) >= surface + height_;
        // The new span is one level thick and joins the list just scanned, so it is added only
        // after the scan.
        if (open)
            rcAddSpan(&context, field, column % field.width, column / field.width, surface - 1, surface,
                      RC_WALKABLE_AREA, climb_);
    }
}

void TileBaker::CutOutsideArea(rcHeightfield& field) const {
    for (int column = 0; column < field.width * field.height; ++column) {
        const Int2 cell{column % field.width, column / field.width};
        const Vec2 offset = (Vec2(cell) + 0.5f) * field.cs;
        // Using the lowest height of the bounds makes the test depend on x and z alone.
        const Vec3 middle{field.bmin[0] + offset.x, bounds_.min.y, field.bmin[2] + offset.y};
        if (!bounds_.Contains(middle))
            for (rcSpan* span = field.spans[column]; span; span = span->next)
                span->area = RC_NULL_AREA;
    }
}

// Fills the field with all solid matter near the tile and marks what an agent can stand on. The
// field is the tile plus a border on each side: a `border_` of 5 makes it 42 cells wide. False
// means that Recast failed.
bool TileBaker::Rasterize(rcContext& context, int tile, rcHeightfield& field) const {
    const int cells = kTileCells + 2 * border_;
    // Tiles are numbered row by row, so the remainder is the column and the quotient the row.
    const Vec3 low = bounds_.min + Vec3(tile % tileCount_.x, 0, tile / tileCount_.x) * TileSize() -
                     Vec3(border_, 0, border_) * settings_.cellSize;
    const Vec3 high{low.x + float(cells) * settings_.cellSize, bounds_.max.y,
                    low.z + float(cells) * settings_.cellSize};
    if (!rcCreateHeightfield(&context, field, cells, cells, &low.x, &high.x, settings_.cellSize, settings_.cellHeight))
        return false;

    const std::vector<int>& indices = indicesOfTile_[tile];
    const float* positions = &geometry_.positions[0].x;
    const int positionCount = int(geometry_.positions.size()), triangleCount = int(indices.size() / 3);
    const bool onLand = settings_.medium == NavSettings::Medium::Land;
    // On water no triangle is marked, which leaves the laid surface as the only walkable span. On
    // land, steep triangles keep the null area but are still rasterized, as obstacles.
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    // Recast judges the slope by the triangle's normal, so the winding of its corners matters: one
    // that faces down is not walkable.
    if (onLand)
        rcMarkWalkableTriangles(&context, settings_.slopeLimit, positions, positionCount, indices.data(), triangleCount,
                                areas.data());
    if (!rcRasterizeTriangles(&context, positions, positionCount, indices.data(), areas.data(), triangleCount, field,
                              climb_))
        return false;

    if (onLand) {
        // This filter passes the walkable mark up to low obstacles such as kerbs, so it needs the
        // marks of the ground beneath. Deep water is cut only afterwards, so a step that rises out
        // of it keeps its mark.
        rcFilterLowHangingWalkableObstacles(&context, climb_, field);
        rcFilterLedgeSpans(&context, height_, climb_, field);
        rcFilterWalkableLowHeightSpans(&context, height_, field);
        CutDeepWater(field);
    } else {
        LayWaterSurface(context, field);
    }
    // Has to follow `LayWaterSurface`, since the surface is laid over the border too. It also
    // comes before the erosion in `Bake`, which therefore keeps agents a radius away from the
    // area's edge.
    CutOutsideArea(field);
    return true;
}

NavTile TileBaker::Bake(int tile) const {
    // Saves the whole pipeline for a tile that no triangle touches; over water that also means no
    // bed.
    if (indicesOfTile_[tile].empty())
        return {};
    // The context is local to the call, as tiles are baked in parallel; false turns off its log
    // and timers.
    rcContext context(false);
    const Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
    const Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // Each stage reads what the one before it made, and the chain stops at the first failure.
    // Erosion comes before the regions, so that the mesh describes where an agent's centre may be.
    // The regions leave out the border, which would otherwise overlap the neighbouring tiles.
    const bool built = Rasterize(context, tile, *field) &&
                       rcBuildCompactHeightfield(&context, height_, climb_, *field, *open) &&
                       rcErodeWalkableArea(&context, radius_, *open) &&
                       rcBuildLayerRegions(&context, *open, border_, kSmallestIsland) &&
                       rcBuildContours(&context, *open, kEdgeError, 0, *outlines) &&
                       rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons) &&
                       rcBuildPolyMeshDetail(&context, *polygons, *open, kDetailSpacing * settings_.cellSize,
                                             kDetailError * settings_.cellHeight, *detail);
    // A failure costs only this tile: it is logged and comes back empty, and the others go on.
    if (!built)
        Log::Error(fmt::format("Navigation tile {}, {} cannot be baked", tile % tileCount_.x, tile / tileCount_.x));
    return built && polygons->npolys > 0 ? Pack(tile, *polygons, *detail) : NavTile{};
}

NavTile TileBaker::Pack(int tile, rcPolyMesh& polygons, const rcPolyMeshDetail& detail) const {
    // Detour's default filter passes only polygons with some flag set, so each starts out as kept.
    std::fill_n(polygons.flags, polygons.npolys, kKeptPolygon);
    // Members not named here are zero: there are no off-mesh links, the layer is 0 and no bounding
    // volume tree is built. The agent's sizes are in world units here, not in cells.
    dtNavMeshCreateParams params{.verts = polygons.verts,
                                 .vertCount = polygons.nverts,
                                 .polys = polygons.polys,
                                 .polyFlags = polygons.flags,
                                 .polyAreas = polygons.areas,
                                 .polyCount = polygons.npolys,
                                 .nvp = polygons.nvp,
                                 .detailMeshes = detail.meshes,
                                 .detailVerts = detail.verts,
                                 .detailVertsCount = detail.nverts,
                                 .detailTris = detail.tris,
                                 .detailTriCount = detail.ntris,
                                 .tileX = tile % tileCount_.x,
                                 .tileY = tile / tileCount_.x,
                                 .walkableHeight = settings_.agentHeight,
                                 .walkableRadius = settings_.agentRadius,
                                 .walkableClimb = settings_.stepHeight,
                                 .cs = settings_.cellSize,
                                 .ch = settings_.cellHeight};
    // These two are arrays, which cannot be initialized from a pointer in the list above.
    std::copy_n(polygons.bmin, 3, params.bmin);
    std::copy_n(polygons.bmax, 3, params.bmax);
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size))
        return {};
    // Detour allocated the bytes, so they are copied and then returned with `dtFree`.
    NavTile packed(bytes, bytes + size);
    dtFree(bytes);
    return packed;
}

} // namespace

NavTiles BakeTiles(const TriangleSoup& geometry, const NavSettings& settings) {
    const TileBaker baker(geometry, settings);
    NavTiles baked;
    // Sized in advance, so that each job writes to its own slot and no lock is needed.
    baked.tiles.resize(baker.TileCount().x * baker.TileCount().y);
    ParallelFor(int(baked.tiles.size()), [&](int tile) { baked.tiles[tile] = baker.Bake(tile); });
    // Runs after all jobs are done. Removing tiles shifts the rest, which does no harm because
    // each one carries its own grid coordinates.
    std::erase_if(baked.tiles, [](const NavTile& tile) { return tile.empty(); });
    if (baked.tiles.empty())
        return baked;

    // 100 tiles take 7 bits, which gives 128 slots and leaves 15 bits, or 32768 polygons, for each
    // tile. The cap of 16 bits protects the least polygon share.
    const int tileBits = std::min(int(std::bit_width(baked.tiles.size())), kPolygonIdBits - kLeastPolygonBits);
    const Vec3 origin = baker.Origin();
    // The origin must be the corner from which the tiles' coordinates were counted, or Detour
    // would place them wrongly.
    baked.layout = {{origin.x, origin.y, origin.z},
                    baker.TileSize(),
                    baker.TileSize(),
                    1 << tileBits,
                    1 << (kPolygonIdBits - tileBits)};
    return baked;
}

} // namespace Drevolt
