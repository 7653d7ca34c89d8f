// What the driver's `mesh` and the benchmark measure of a model: the cost of keeping its cells, of meshing them, and
// of the upkeep after a rocket hit.
#pragma once

#include <array>

#include "voxel/mesh_builders.h"

namespace Drevolt {

struct MeshingFigures {
    std::array<std::size_t, 3> quads{}; ///< of each job kind: one for each axis, one for each slice, all at once
    double prepareUs = 0;               ///< the kept cells from the grid as loaded, in fresh memory, once
    double meshUs = 0;                  ///< from the kept cells to quads, on one thread: the median of warm calls
    double editUs = 0;                  ///< a rocket hit on the solid cell nearest the middle, grid and cells, without the mesh: the median
    int editedVoxels = 0;               ///< that the hit takes out
};

MeshingFigures MeasureMeshing(const Brikkel::VoxelData& grid);

/// Empties the solid cells within `radius` of `centre`, in the grid and in its kept cells. Returns how many.
int RemoveSphere(Brikkel::VoxelData& grid, Brikkel::MeshingCells& cells, Vec3 centre, float radius);

/// A model that is hard on a mesher: 126 x 80 x 61 cells, about 30,000 voxels and 20,000 quads. The same every time.
Brikkel::VoxelData SyntheticModel();

} // namespace Drevolt
