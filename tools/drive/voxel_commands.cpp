#include <chrono>

#include "drive/driver.h"
#include "voxel/mesh_builders.h"
#include "voxel/vox_file.h"

namespace Drevolt {
namespace {

using namespace Brikkel;

constexpr int kTimedRuns = 9;

double MedianMeshingMicroseconds(const VoxelData& grid) {
    std::vector<double> times;
    for (int run = 0; run < kTimedRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const Quads quads = VoxelRenderJobSafe::Run(grid);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[kTimedRuns / 2];
}

Answer MeshModel(const VoxModel& model) {
    const VoxelData grid = VoxToVoxelData::GenerateVoxelData(model).value(); // the reader has checked it
    return Answer()
        .Add("size", std::vector{grid.Size.x, grid.Size.y, grid.Size.z})
        .Add("voxels", std::ranges::count(grid.Blocks, true, &Voxel::active))
        .Add("quads", std::vector{VoxelRenderJob::Run(grid, true).size(), VoxelRenderJobSafe::Run(grid).size(),
                                  VoxelRenderJobParallel::Run(grid, true).size()})
        .Add("mesh_us", MedianMeshingMicroseconds(grid));
}

Answer MeshFile(Arguments& arguments) {
    const std::string path = arguments.Word();
    try {
        const VoxFile file = ReadVox(path);
        std::vector<Answer> models;
        for (const VoxModel& model : file.models)
            models.push_back(MeshModel(model));
        return Answer().Add("models", models);
    } catch (const VoxError& error) {
        throw CommandError(path + ": " + error.what());
    }
}

} // namespace

void AddVoxelCommands(Driver& driver) { driver.AddCommand("mesh", MeshFile); }

} // namespace Drevolt
