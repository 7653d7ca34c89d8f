/*
 * Fills dense grids from sparse lists of voxels, and lists cells of a grid again with their
 * positions and colours. Both kinds of model go through one template, which gives up the whole
 * grid at the first voxel outside it, so a caller gets a complete grid or nothing. Fragments go
 * another way: their voxels are moved to the origin and put into a grid cut to their own extent,
 * without those checks.
 */
#include "voxel/voxel_data.h"

#include <fmt/format.h>

#include "engine/data/log.h"

namespace Brikkel {
namespace {

/// `cellOf` gives a listed voxel's position and its value in the grid.
std::optional<VoxelData> FillGrid(Vec3 size, const auto& voxels, auto cellOf) {
    // Checked before the grid is allocated, because its memory grows with the product of the three
    // sides.
    if (!Bounds{Vec3(0), Vec3(VoxToVoxelData::kLongestSide)}.Contains(size)) {
        Log::Warning(fmt::format("A voxel model cannot have the size {}", ToString(size)));
        return std::nullopt;
    }
    VoxelData grid{Int3(size)};
    for (std::size_t i = 0; i < voxels.size(); ++i) {
        const auto [position, voxel] = cellOf(voxels[i]);
        const Int3 cell(position);
        if (!grid.Contains(cell)) {
            Log::Warning(fmt::format("Error sorting Voxel Array! \n Voxel: {}, Array Position: {}/{}/{} is outside {}",
                                     i, cell.x, cell.y, cell.z, ToString(size)));
            return std::nullopt;
        }
        // A cell that is listed twice keeps the later voxel.
        grid.Blocks[grid.IndexOf(cell)] = voxel;
    }
    return grid;
}

} // namespace

// Channels are cut to whole bytes without scaling, so 254.9 becomes 254, and the alpha passed in
// is ignored.
Voxel::Voxel(Color channels, bool solid)
    : _color32{std::uint8_t(int(channels.r)), std::uint8_t(int(channels.g)), std::uint8_t(int(channels.b)), 255},
      active(solid) {}

void Voxel::SetColor(Color value) {
    // Channels are 0 to 1 here, unlike in the constructor: 0.5 gives 127.5, which rounds to 128.
    const auto byte = [](float channel) { return std::uint8_t(std::nearbyint(Clamp01(channel) * 255)); };
    _color32 = {byte(value.r), byte(value.g), byte(value.b), byte(value.a)};
}

std::string VoxFileObj::Voxel::ToString() const {
    return fmt::format("Position: [{}], Color: [{}]", Brikkel::ToString(Position), Brikkel::ToString(Color));
}

std::optional<VoxelData> VoxToVoxelData::GenerateVoxelData(const VoxModel& model) {
    return FillGrid(model.size, model.voxels,
                    [](const ListedVoxel& voxel) { return std::pair(voxel.position, Voxel(voxel.color, true)); });
}

std::optional<VoxelData> VoxToVoxelData::GenerateVoxelData(const VoxFileObj::Model& model) {
    return FillGrid(model.Size, model.Voxels,
                    [](const VoxFileObj::Voxel& voxel) { return std::pair(voxel.Position, Voxel(voxel.Color, true)); });
}

ListedVoxel ListVoxel(const VoxelData& grid, int index) {
    const PackedColor bytes = grid.Blocks[index]._color32;
    // The channels stay on the scale of 0 to 255, so the `Voxel` constructor restores the same
    // bytes.
    return {grid.PositionOf(index), {float(bytes.r), float(bytes.g), float(bytes.b), 255}};
}

std::vector<ListedVoxel> ListVoxels(const VoxelData& grid, std::span<const int> indices) {
    std::vector<ListedVoxel> voxels;
    voxels.reserve(indices.size());
    for (const int index : indices)
        voxels.push_back(ListVoxel(grid, index));
    return voxels;
}

Vec3 GetMinV3(std::span<const ListedVoxel> voxels) {
    // Starting from zero would be wrong for a list that lies wholly above it.
    Vec3 lowest = voxels.empty() ? Vec3{} : voxels.front().position;
    for (const ListedVoxel& voxel : voxels)
        lowest = glm::min(lowest, voxel.position);
    return lowest;
}

Int3 GetLength(std::span<const ListedVoxel> voxels) {
    Int3 highest(1);
    for (const ListedVoxel& voxel : voxels)
        highest = glm::max(highest, Int3(voxel.position));
    return highest;
}

VoxelData FragmentGrid(std::span<const ListedVoxel> voxels) {
    const Vec3 corner = GetMinV3(voxels);
    std::vector<ListedVoxel> shifted(voxels.begin(), voxels.end());
    for (ListedVoxel& voxel : shifted)
        voxel.position -= corner;
    // The highest position is an index, so the size is one more: cells 0 to 3 need 4. A single
    // voxel still gets 2 on each axis, as `GetLength` starts at 1.
    VoxelData grid(GetLength(shifted) + 1);
    for (const ListedVoxel& voxel : shifted)
        grid.Blocks[grid.IndexOf(voxel.position)] = Voxel(voxel.color, true);
    return grid;
}

std::string ToString(PackedColor c) { return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); }
std::string ToString(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

} // namespace Brikkel
