/*
 * Reads building designs from JSON and paints them into voxel grids. `All` loads the files on
 * first use, and `ReadDesign` turns each entry into a list of strokes, boxes of one colour, with
 * the bounds and footprint they cover. `Paint` then lays the strokes down in order for one
 * palette, so a later stroke covers or carves an earlier one. Designs have y up, while the grid
 * has z up.
 */
#include "content/voxel/building_design.h"

#include <fmt/format.h>

#include "content/voxel/building_parts.h"
#include "engine/data/assets.h"

namespace Drevolt {
namespace {

using namespace Brikkel;

constexpr std::string_view kKitFile = "buildings/kit.json";
constexpr std::string_view kCommonPalette = "_common";
constexpr std::string_view kCarve = "none";

Breakage ReadBreakage(const Data& row) {
    // A new setting has to be listed here as well as read below.
    row.AllowOnly({"debris", "strength", "reach", "force", "voxelMass", "fragmentSize", "pieceSize", "knockedLoose",
                   "loose", "strikes"});
    Breakage breakage;
    // "Pieces" are cut when the model is built, and break off for good; "pooled" ones are baked and recycled.
    const bool pieces = row["debris"].String() == "pieces";
    breakage.type = pieces
                        ? VoxelSettings::DestructionType::PreCalculatedFragments
                        : row["debris"].OneOf<VoxelSettings::DestructionType>({"none", "cubes", "clusters", "pooled"});
    // This flag alone tells "pooled" from "pieces", as both have the type
    // `PreCalculatedFragments`, and `IsPooled` reads it. It is given again below because that
    // assignment replaces the whole struct.
    breakage.pieces.useJobFragmentation = !pieces;
    if (const Data size = row["pieceSize"]) // in voxels, the least and the greatest radius
        breakage.pieces = {!pieces, size[0].Float(), size[1].Float()};
    row.Read("knockedLoose", breakage.general.physicsOnCollision);
    row.Read("loose", breakage.startsLoose);
    row.Read("strikes", breakage.strikes);
    breakage.general.collisionStrength = row["strength"].Float();
    breakage.general.maxVoxelDistance = row["reach"].Float();
    row.Read("force", breakage.general.collisionForce);
    row.Read("voxelMass", breakage.voxelMass);
    if (const Data size = row["fragmentSize"])
        breakage.fragmentSize = {size[0].Int(), size[1].Int()};
    return breakage;
}

BuildingDesign ReadDesign(std::string name, const Data& data) {
    BuildingDesign design{.name = std::move(name),
                          .palettes = data["palettes"].List<std::string>(),
                          .breakage = ReadBreakage(Assets::Json(kKitFile)["breakage"][data["breaks"].String()]),
                          .strokes = DrawBuilding(data)};
    for (Stroke& stroke : design.strokes) {
        // From here on an empty colour means carving. Such a stroke adds nothing to the bounds or
        // the footprint, so it may reach past the walls without making the building larger.
        if (stroke.color == kCarve) {
            stroke.color.clear();
            continue;
        }
        const Bounds box{stroke.at, stroke.at + stroke.size};
        design.bounds.Include(box);
        // Only what starts at or below ground level counts: a wall from y 0 does, a roof from y 12
        // does not.
        if (stroke.at.y <= 0)
            design.footprint.Include(box);
    }
    if (design.palettes.empty() || design.footprint.IsEmpty())
        data.Fail("needs a palette, and something on the ground");
    // One side that is too long is enough to fail, whichever axis it is on.
    if (glm::any(glm::greaterThan(design.GridSize(), Int3(VoxToVoxelData::kLongestSide))))
        data.Fail("is too large for a .vox file");
    return design;
}

} // namespace

const std::map<std::string, BuildingDesign, std::less<>>& BuildingDesign::All() {
    // Built on the first call and kept until the program ends, so references into the map stay
    // valid.
    static const auto designs = [] {
        std::map<std::string, BuildingDesign, std::less<>> all;
        for (const std::string& path : Assets::List("buildings", ".json")) {
            // The kit lies in the same folder but holds the palettes and breakage rows, not
            // buildings.
            if (path == kKitFile)
                continue;
            const Data file = Assets::Json(path);
            // With "like" the entry's own values are laid over those of another entry in the same
            // file. This goes one step only: the other entry is taken as written, and its own
            // "like" is not followed. If two files share a name, the one read last stays.
            for (const Data& data : file.Items())
                all[data.Key()] = ReadDesign(data.Key(), data["like"] ? data.Over(file[data["like"].String()]) : data);
        }
        return all;
    }();
    return designs;
}

const BuildingDesign& BuildingDesign::Named(std::string_view name) {
    const auto found = All().find(name);
    if (found == All().end())
        throw AssetError(fmt::format("There is no building \"{}\"", name));
    return found->second;
}

std::string BuildingDesign::VoxPath(std::string_view palette) const {
    return fmt::format("buildings/{}.{}.vox", name, palette);
}

Int3 BuildingDesign::GridSize() const {
    const Int3 size = bounds.Size();
    // Swaps y and z: a building 10 wide, 6 high and 8 deep gives {10, 8, 6}.
    return {size.x, size.z, size.y};
}

bool BuildingDesign::IsPooled() const {
    return breakage.type == VoxelSettings::DestructionType::PreCalculatedFragments &&
           breakage.pieces.useJobFragmentation;
}

VoxelData BuildingDesign::Paint(std::string_view palette) const {
    const Int3 low = bounds.min, high = bounds.max;
    VoxelData grid(GridSize());
    for (const Stroke& stroke : strokes) {
        // An empty voxel is written over what is there, which is how doors and windows are cut
        // out, so a carving stroke must come after the wall it cuts.
        const Voxel voxel = stroke.color.empty()
                                ? Voxel()
                                : Voxel(Pack(BuildingColor(palette, stroke.color).Shaded(stroke.shade)), true);
        // Clipped to the bounds, because carving strokes may reach beyond them and would index
        // outside the grid.
        const Int3 from = glm::max(stroke.at, low), to = glm::min(stroke.at + stroke.size, high);
        for (int y = from.y; y < to.y; ++y)
            for (int z = from.z; z < to.z; ++z)
                for (int x = from.x; x < to.x; ++x) // who faces the front has the world's +x on the left
                    grid.Blocks[grid.IndexOf({high.x - 1 - x, z - low.z, y - low.y})] = voxel;
    }
    return grid;
}

Color BuildingColor(std::string_view palette, std::string_view name) {
    const Data palettes = Assets::Json(kKitFile)["palettes"];
    const Data own = palettes[palette][name], common = palettes[kCommonPalette][name];
    // The palette's own colour wins over the common one. If neither has the name, `own` is
    // converted, so a failure concerns the palette that was asked for.
    return (own || !common ? own : common).As<Color>();
}

std::vector<PackedColor> GlowingBuildingColors() {
    // Looked up in the common palette and packed without shading, so they stand for these colours
    // as written in the kit.
    return {Pack(BuildingColor(kCommonPalette, "lit")), Pack(BuildingColor(kCommonPalette, "lamp"))};
}

} // namespace Drevolt
