#include "bake/voxel_step.h"

#include <fmt/format.h>

#include "content/voxel/building_design.h"
#include "voxel/vox_file.h"

namespace Drevolt {
namespace {

constexpr Int3 kBrick{3, 3, 2}; ///< voxels; z is up
/// Every fragment gets the same push, so a sliver would be shot off like a bullet.
constexpr std::size_t kSmallestFragment = 4;

using Bricks = std::map<std::array<int, 3>, std::vector<int>>;

std::array<int, 3> BrickOf(Int3 cell, int groundLevel) {
    const int course = (cell.z - groundLevel) / kBrick.z, shift = course % 2;
    return {course, (cell.y + shift) / kBrick.y, (cell.x + shift) / kBrick.x};
}

/// A brick of full size that the voxel touches, if there is one.
std::vector<int>* HostOf(int voxel, Bricks& bricks, const Brikkel::VoxelData& grid, int groundLevel) {
    for (const Int3 step : Brikkel::kSteps) {
        const Int3 cell = grid.PositionOf(voxel) + step;
        if (!grid.Contains(cell) || cell.z < groundLevel || !grid.Blocks[grid.IndexOf(cell)].active)
            continue;
        if (std::vector<int>& brick = bricks.at(BrickOf(cell, groundLevel)); brick.size() >= kSmallestFragment)
            return &brick;
    }
    return nullptr;
}

void JoinSlivers(Bricks& bricks, const Brikkel::VoxelData& grid, int groundLevel) {
    for (auto& [place, voxels] : bricks) {
        for (std::size_t i = 0; i < voxels.size() && voxels.size() < kSmallestFragment; ++i) {
            if (std::vector<int>* host = HostOf(voxels[i], bricks, grid, groundLevel)) {
                host->insert(host->end(), voxels.begin(), voxels.end());
                voxels.clear();
            }
        }
    }
    std::erase_if(bricks, [](const auto& brick) { return brick.second.empty(); });
}

/// Cuts the grid like brickwork, each course shifted against the one below, so that holes have ragged edges. What lies
/// below `groundLevel` is in no fragment and never breaks.
std::string FragmentFile(const Brikkel::VoxelData& grid, int groundLevel) {
    Bricks bricks;
    for (int i = grid.IndexOf({0, 0, groundLevel}); i < grid.CellCount(); ++i)
        if (grid.Blocks[i].active)
            bricks[BrickOf(grid.PositionOf(i), groundLevel)].push_back(i);
    JoinSlivers(bricks, grid, groundLevel);
    std::string text;
    for (const auto& [place, voxels] : bricks)
        text += fmt::format("{}{}", text.empty() ? "" : ";", fmt::join(voxels, ","));
    return text;
}

void BakeBuildings(const std::filesystem::path& folder) {
    for (const auto& [name, design] : BuildingDesign::All()) {
        for (const std::string& palette : design.palettes) {
            const Brikkel::VoxelData grid = design.Paint(palette);
            const std::string stem = std::filesystem::path(design.VoxPath(palette)).stem();
            WriteBakedFile(folder / (stem + ".vox"), Brikkel::EncodeVox({&grid, 1}));
            const std::filesystem::path fragments = folder / (stem + "_0.txt");
            if (design.IsPooled())
                WriteBakedFile(fragments, FragmentFile(grid, int(-design.bounds.min.y)));
            else
                std::filesystem::remove(fragments); // a model finds its fragments by this file
        }
    }
}

} // namespace

BakeStep VoxelStep() {
    return {"buildings",
            {"assets/buildings", "src/content/voxel", "src/voxel/vox_file.cpp", "tools/bake/voxel_step.cpp"},
            BakeBuildings};
}

} // namespace Drevolt
