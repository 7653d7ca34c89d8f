/*
 * Adds the `mesh` command, which reads a voxel file, turns each of its models into a grid, has the
 * grid measured, and answers with one entry a model, in file order. It works from the file alone
 * and never steps the driver.
 */
#include "drive/driver.h"
#include "drive/meshing_figures.h"
#include "voxel/vox_file.h"

namespace Drevolt {
namespace {

using namespace Brikkel;

Answer MeshModel(const VoxModel& model) {
    const VoxelData grid = VoxToVoxelData::GenerateVoxelData(model).value(); // the reader has checked it
    const MeshingFigures figures = MeasureMeshing(grid);
    // The three quad counts keep the order of the figures: by axis, by slice, all at once.
    return Answer()
        .Add("size", std::vector{grid.Size.x, grid.Size.y, grid.Size.z})
        .Add("voxels", std::ranges::count(grid.Blocks, true, &Voxel::active))
        .Add("quads", std::vector(figures.quads.begin(), figures.quads.end()))
        .Add("mesh_us", figures.meshUs)
        .Add("prepare_us", figures.prepareUs)
        .Add("edit_us", figures.editUs);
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
        // Only the reader's errors gain the path here; other exceptions pass through unchanged.
        // One failure discards the models already measured.
        throw CommandError(path + ": " + error.what());
    }
}

} // namespace

void AddVoxelCommands(Driver& driver) { driver.AddCommand("mesh", MeshFile); }

} // namespace Drevolt
