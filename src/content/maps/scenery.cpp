/*
 * Meshes a map's ground and props in chunks and puts them into the scene with their colliders. The
 * constructor works out the layout and sorts the props into 64 squares of the grid and 16 sectors
 * of the backdrop around it. The meshing steps then fill those chunks a portion at a time, in
 * parallel, and AddToScene makes objects of them after meshing whatever remains. Colliders come
 * from the layout's terrain and props, except those of the backdrop, which use its ground meshes.
 */
#include "content/maps/scenery.h"

#include "content/voxel/buildings.h"
#include "core/layers.h"
#include "core/world/day_night.h"
#include "engine/physics/collider.h"
#include "engine/render/occlusion.h"
#include "engine/scene/jobs.h"

namespace Drevolt {
namespace {

constexpr int kSquares = Scenery::kChunksAcross * Scenery::kChunksAcross;
constexpr int kSectors = 16; ///< of the backdrop
constexpr int kColumnsInSector = 4 * Terrain::kRingSide / kSectors;
// 64 squares and 16 sectors make 80 chunks, 8 to a portion. The assertion below keeps the division
// exact, as a remainder would never be meshed.
constexpr int kChunksInPortion = (kSquares + kSectors) / Scenery::kPortions;
static_assert(kChunksInPortion * Scenery::kPortions == kSquares + kSectors);

// Drawing distances, in metres.
constexpr Vec2 kAlways{0, INFINITY}, kMidRange{0, 112}, kNearRange{0, 52};
// The two ranges meet at 78 m, so one ground takes over where the other ends.
constexpr Vec2 kFineGround{0, 78}, kDistantGround{kFineGround.y, INFINITY};

int ChunkAt(Vec2 place, float extent) {
    if (std::max(std::abs(place.x), std::abs(place.y)) >= extent) {
        // Bearing 0 is the corner at low x and high z, and bearings grow clockwise, giving each
        // side four sectors. A place at (0, 300) outside an extent of 256 has bearing 45, so it is
        // in sector 2, chunk 66.
        const float bearing = Wrap(std::atan2(place.x, place.y) * kRadToDeg + 45, 360);
        // The remainder catches a bearing that rounds up to the full 360.
        return kSquares + int(bearing / 360 * kSectors) % kSectors;
    }
    // With an extent of 256, the place (10, -200) gives 4.16 and 0.88, so square (4, 0), chunk 4.
    // The limit guards against rounding up to 8 at the far sides.
    const Int2 square =
        glm::min(Int2((place + extent) / (2 * extent) * float(Scenery::kChunksAcross)), Scenery::kChunksAcross - 1);
    return square.x + square.y * Scenery::kChunksAcross;
}

void Show(Object& parent, const char* name, const ModelMesh& mesh, int layer, Vec2 range, ShadowMode shadows) {
    if (mesh.mesh->indices.empty())
        return;
    Object& object = parent.AddChild(name);
    object.SetLayer(layer);
    MeshRenderer& renderer = mesh.AddTo(object);
    renderer.range = range;
    renderer.shadows = shadows;
}

/// Four walls that no helicopter can top.
void AddEdge(Object& parent, float halfSize) {
    // The inner face is flush with the edge of the field: for a half size of 100 a wall reaches
    // from 100 to 120 m out, and from 30 m below zero to 2970 m above. Its length of 240 m makes
    // the walls overlap at the corners.
    constexpr float kThickness = 20, kHeight = 3000, kFooting = 30;
    for (const float yaw : {0, 90, 180, 270}) {
        Object& wall = parent.AddChild("Edge", {}, FromEuler(0, yaw, 0));
        wall.SetLayer(Layers::kMapEdge);
        wall.Add<BoxCollider>(Vec3{2 * (halfSize + kThickness), kHeight, kThickness},
                              Vec3{0, kHeight / 2 - kFooting, halfSize + kThickness / 2})
            .SetRole(ColliderRole::Barrier)
            .SetFriction(0);
    }
}

void AddWater(Object& parent, const Data& plan) {
    Object& water =
        parent.AddChild("Water", AtHeight(plan["at"].Or(Vec2{}), plan["level"].Float()), FromEuler(90, 0, 0));
    water.SetLayer(Layers::kWater);
    water
        .Add<MeshRenderer>(QuadMesh(Vec2{plan["size"].Float()}),
                           Material::Make(Material::Kind::Water, plan["color"].As<Color>()))
        .shadows = ShadowMode::Off;
    water.Add<WaterWave>();
}

} // namespace

Scenery::Scenery(const std::string& map)
    : layout_(map), groundMaterial_(Material::FromData(layout_.plan["terrain"]["material"])),
      propMaterial_(Material::FromData(layout_.plan["propMaterial"])), chunks_(kSquares + kSectors) {
    // Chunks point into the layout's list of props, which must not grow or move from here on.
    for (const MapLayout::PlacedProp& placed : layout_.props)
        chunks_[ChunkAt(placed.stand.place, layout_.terrain.Extent())].props.push_back(&placed);
}

void Scenery::MeshNextPortion() {
    // Portion 8 starts at chunk 64, the first sector. No more than kPortions calls may be made, or
    // the index runs past the chunks.
    const int first = portionsMeshed_++ * kChunksInPortion;
    // Each task writes to its own chunk alone and only reads the layout.
    ParallelFor(kChunksInPortion, [&](int i) { first + i < kSquares ? MeshSquare(first + i) : MeshSector(first + i); });
}

ModelMesh Scenery::MeshProps(const Chunk& chunk, Detail detail, Rect area) const {
    ModelBuilder merged;
    for (const MapLayout::PlacedProp* placed : chunk.props) {
        const Stand& stand = placed->stand;
        // The far sides are left out, so a prop on the line between two quarters is merged into
        // one of them, not both.
        if (area.Contains(stand.place) && stand.place.x < area.max.x && stand.place.y < area.max.y)
            merged.Add(placed->look->details[detail],
                       Placement(layout_.PositionOf(stand), ToEuler(layout_.RotationOf(*placed)), Vec3{stand.scale}));
    }
    return merged.Build(propMaterial_);
}

void Scenery::MeshSquare(int index) {
    Chunk& chunk = chunks_[index];
    const Terrain& terrain = layout_.terrain;
    // The grid has one more column of points than of cells, and the cells should divide evenly by
    // 8 and then by 2 for the quarters. With 257 columns a square is 32 cells wide; square 9
    // starts at cell (32, 32), and its last quarter spans cells 48 to 64 both ways.
    const int cells = (terrain.Grid().columns - 1) / kChunksAcross;
    const Int2 first = Int2{index % kChunksAcross, index / kChunksAcross} * cells;
    for (const bool distant : {false, true}) {
        ModelBuilder ground(index);
        AddGround(ground, terrain, layout_.paints, {first, cells, distant});
        (distant ? chunk.distantGround : chunk.ground) = ground.Build(groundMaterial_);
    }
    chunk.distantGround.mesh->bounds = chunk.ground.mesh->bounds; // so that exactly one of them is in range

    chunk.far = MeshProps(chunk, kFar);
    chunk.mid = MeshProps(chunk, kMid);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Int2 low = first + Int2{quarter % 2, quarter / 2} * cells / 2, high = low + cells / 2;
        chunk.near[quarter] =
            MeshProps(chunk, kNear, {terrain.GridPlace(low.x, low.y), terrain.GridPlace(high.x, high.y)});
    }
}

// Props out here get their far detail only, as the backdrop is not seen from close by.
void Scenery::MeshSector(int index) {
    ModelBuilder ground(index);
    AddBackdrop(ground, layout_.terrain, (index - kSquares) * kColumnsInSector, kColumnsInSector);
    chunks_[index].ground = ground.Build(groundMaterial_);
    chunks_[index].far = MeshProps(chunks_[index], kFar);
}

// Each mesh becomes an object of its own, since layer, range and shadows are set per object. At
// 100 m a square shows its distant ground with the far and mid props; at 40 m, its fine ground and
// all three details.
void Scenery::AddChunks(Object& parent) const {
    for (const Chunk& square : std::span(chunks_).first(kSquares)) {
        Show(parent, "Ground", square.ground, Layers::kDefault, kFineGround, ShadowMode::Off);
        Show(parent, "Ground", square.distantGround, Layers::kTerrain, kDistantGround, ShadowMode::Off);
        Show(parent, "Props", square.far, Layers::kTerrain, kAlways, ShadowMode::On);
        Show(parent, "Props", square.mid, Layers::kLargeDetail, kMidRange, ShadowMode::On);
        for (const ModelMesh& quarter : square.near)
            Show(parent, "Props", quarter, Layers::kSmallDetail, kNearRange, ShadowMode::On);
    }
    for (const Chunk& sector : std::span(chunks_).subspan(kSquares)) {
        Show(parent, "Ground", sector.ground, Layers::kBackdrop, kAlways, ShadowMode::Off);
        Show(parent, "Props", sector.far, Layers::kBackdrop, kAlways, ShadowMode::Off);
        // Flyers cross the edge, and must find ground to keep clear of.
        parent.AddChild("Hills").Add<MeshCollider>(CollisionMesh::Build(*sector.ground.mesh));
    }
}

void Scenery::AddColliders(Object& parent) const {
    Object& ground = parent.AddChild("Terrain", AtHeight(layout_.terrain.GridPlace(0, 0), 0));
    ground.tag = layout_.plan["terrain"]["tag"].Or(Tags::kDirt);
    // A copy of the grid, so the collider doesn't depend on this Scenery, which may be gone once
    // the map is built.
    ground.Add<TerrainCollider>(std::make_shared<HeightGrid>(layout_.terrain.Grid()));

    for (const MapLayout::PlacedProp& placed : layout_.props) {
        const Vec2 beyondEdge = glm::abs(placed.stand.place) - layout_.field.halfSize;
        // Props wholly beyond the edge can't be touched and get no collider. With a half size of
        // 200, one of radius 4 and scale 1.5 at x = 210 is 10 m out, more than 4 * 1.5 + 3 = 9,
        // and is skipped; at 208 it is kept.
        const bool outOfReach = std::max(beyondEdge.x, beyondEdge.y) > placed.prop->radius * placed.stand.scale + 3;
        if (outOfReach || (placed.look->boxes.empty() && !placed.look->hull))
            continue;
        Object& object = parent.AddChild("Prop", layout_.PositionOf(placed.stand), layout_.RotationOf(placed));
        object.SetLocalScale(Vec3{placed.stand.scale});
        object.tag = Tags::kConcrete;
        for (const Bounds& box : placed.look->boxes) {
            object.Add<BoxCollider>(box.Size(), box.Center());
            if (placed.look->hidesBehindBoxes)
                object.Add<Occluder>(box);
        }
        if (placed.look->hull)
            object.Add<MeshCollider>(placed.look->hull, MeshForm::Convex);
    }
    AddEdge(parent, layout_.field.halfSize);
}

void Scenery::AddToScene() {
    while (portionsMeshed_ < kPortions)
        MeshNextPortion();
    Object& root = Object::Create("Scenery");
    AddChunks(root);
    AddColliders(root);
    for (const MapLayout::Building& building : layout_.buildings)
        PlaceBuilding(root, building.design, layout_.PositionOf(building.stand), building.stand.yaw, building.palette);
    if (const Data water = layout_.plan["water"])
        AddWater(root, water);
}

} // namespace Drevolt
