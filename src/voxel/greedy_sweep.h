// Finds the visible faces of a grid and merges them into rectangles. Solidity, and whether a cell has the colour of
// its next neighbour, are kept as rows of bits, so a rectangle widens by counting ones and grows by a row with an AND,
// and the time goes with the number of quads and hardly with the number of cells. Safe on any thread.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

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

/// What the sweep needs of a grid, kept between meshes: made once from the grid, then told of each voxel taken out.
/// It holds copies of the solid cells' colours, so the grid may change meanwhile.
class MeshingCells {
public:
    MeshingCells() = default;
    explicit MeshingCells(const VoxelData& grid) { CullVoxels(grid); }

    /// Reads a grid afresh, in the memory of the last one where it fits.
    void CullVoxels(const VoxelData& grid);
    /// The voxel at `index` of the grid is empty now: a bit on each axis.
    void Remove(int index);
    void Remove(std::span<const int> indices) {
        for (const int index : indices)
            Remove(index);
    }

    Int3 Size() const { return size_; }
    TempBlock GetBlock(Int3 position) const;

    /// Adds the faces between the layers `slice` and `slice + 1` of an axis. Slices begin at -1.
    void SweepSlice(int axis, int slice, Quads& quads) const;
    void SweepAxis(int axis, Quads& quads) const;

private:
    using Word = std::uint64_t;

    /// Cells layer by layer along one axis, with an empty layer at each end. A layer has a row for each step along
    /// the axis before it (v), and a bit for each step along the axis after it (u).
    struct Layers {
        int rowWords = 0;
        int layerWords = 0;
        std::vector<Word> solid;
        /// The next cell along u has the same colour, as prepared. Read only where that cell has a face, so a removal
        /// leaves it be.
        std::vector<Word> sameAlongU;
        std::vector<Word> sameAlongV; ///< the same for the next cell along v

        std::size_t WordOf(int layer, int row, int column) const {
            return std::size_t(layer + 1) * layerWords + std::size_t(row) * rowWords + unsigned(column) / 64;
        }
    };

    template <int axis> void Sweep(int slice, Quads& quads) const;
    /// Of a cell that was solid when the grid was read.
    PackedColor ColorOf(Int3 cell) const {
        const std::size_t word = layers_[2].WordOf(cell.z, cell.y, cell.x);
        const Word before = (Word{1} << unsigned(cell.x) % 64) - 1;
        return colors_[solidBefore_[word] + std::popcount(readSolid_[word] & before)];
    }

    Int3 size_{0};
    std::array<Layers, 3> layers_;
    // The colours of the cells that were solid, in the grid's order, and how to find one: the solid bits of the last
    // axis as they were read, and for each of their words the number of solid cells before it.
    std::vector<PackedColor> colors_;
    std::vector<Word> readSolid_;
    std::vector<std::uint32_t> solidBefore_;
};

} // namespace Brikkel
