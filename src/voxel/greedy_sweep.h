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

/// A rectangle of faces as the sweep finds it, in sixteen bytes: the mesh makes its corners, as `Corners` does.
struct SweptQuad {
    std::uint16_t plane;       ///< along the axis: the faces lie between the cell layers `plane - 1` and `plane`
    std::uint16_t column, row; ///< of its first face, along the axis after it (u) and the one before (v)
    std::uint16_t width, height;
    std::uint8_t axis;
    std::int8_t normal; ///< as a face's
    PackedColor color;

    MeshQuad Corners() const;
};

static_assert(sizeof(SweptQuad) == 16);

using SweptQuads = std::vector<SweptQuad>;

/// What the sweep needs of a grid, kept between meshes: made once from the grid, then told of each voxel taken out.
/// It holds copies of the solid cells' colours, so the grid may change meanwhile.
class MeshingCells {
public:
    MeshingCells() = default;
    explicit MeshingCells(const VoxelData& grid) { CullVoxels(grid); }

    /// The longest side of a grid that the sweep takes: its rectangles keep their places in 16 bits.
    static constexpr int kLongestSide = 65535;

    /// Reads a grid afresh, in the memory of the last one where it fits. Throws `std::length_error` for a grid with a
    /// side longer than `kLongestSide`.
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
    void SweepSlice(int axis, int slice, SweptQuads& quads) const;
    void SweepAxis(int axis, SweptQuads& quads) const;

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

    void SweepWithCount(int axis, int slice, SweptQuads& quads) const;
    void SweepWithoutCount(int axis, int slice, SweptQuads& quads) const;
    void SweepAnyAxis(int axis, int slice, SweptQuads& quads) const;
    template <int axis, int rowWords> void Sweep(int slice, SweptQuads& quads) const;
    /// Of a cell that was solid when the grid was read.
    PackedColor ColorOf(Int3 cell) const {
        const std::size_t word = layers_[2].WordOf(cell.z, cell.y, cell.x);
        const Word before = (Word{1} << unsigned(cell.x) % 64) - 1;
        return colors_[solidBefore_[word] + std::popcount(readSolid_[word] & before)];
    }
    void CountSolid();
    void CountSolidWithCount();
    void CountSolidWithoutCount();

    Int3 size_{0};
    std::array<Layers, 3> layers_;
    // The colours of the cells that were solid, in the grid's order, and how to find one: the solid bits of the last
    // axis as they were read, and for each of their words the number of solid cells before it.
    std::vector<PackedColor> colors_;
    std::vector<Word> readSolid_;
    std::vector<std::uint32_t> solidBefore_;
};

} // namespace Brikkel
