// Finds the visible faces of a grid and merges them into rectangles. Solidity is kept as rows of bits, so the time
// goes with the number of faces and hardly with the number of cells. Safe on any thread.
#pragma once

#include <array>
#include <cstdint>

#include "voxel/voxel_data.h"

namespace Brikkel {

/// A cell of the grid, or one of its faces.
struct TempBlock {
    PackedColor color{0, 0, 0, 0};
    int active = 0;
    int normal = 0; ///< of a face: -1 when it looks along its axis, +1 when against it

    bool Equals(const TempBlock& other) const { return normal == other.normal && color == other.color; }
    std::string ToString() const;
};

/// Cells are unit cubes centred on whole positions.
struct MeshQuad {
    Vec3 bottomLeft, topLeft, topRight, bottomRight;
    TempBlock mask;
};

using Quads = std::vector<MeshQuad>;

/// A grid made ready for sweeping. It reads its colours from the grid, which must outlive it unchanged.
class MeshingCells {
public:
    explicit MeshingCells(const VoxelData& chunk);

    Int3 Size() const { return chunk_.Size; }
    TempBlock GetBlock(Int3 position) const;

    /// Adds the faces between the layers `slice` and `slice + 1` of an axis. Slices begin at -1.
    void SweepSlice(int axis, int slice, Quads& quads) const;
    void SweepAxis(int axis, Quads& quads) const;

private:
    /// Solidity, layer by layer along one axis, with an empty layer at each end. A layer has a row for each step along
    /// the axis before it, and a bit for each step along the axis after it.
    struct Layers {
        int rowWords = 0;
        int layerWords = 0;
        std::vector<std::uint64_t> words;
    };

    void CullVoxels();

    const VoxelData& chunk_;
    std::array<Layers, 3> layers_;
};

} // namespace Brikkel
