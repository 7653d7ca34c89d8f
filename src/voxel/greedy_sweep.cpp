#include "voxel/greedy_sweep.h"

#include <bit>

#include <fmt/format.h>

namespace Brikkel {
namespace {

using Word = std::uint64_t;
constexpr unsigned kWordBits = 64;

constexpr int After(int axis) { return (axis + 1) % 3; }
constexpr int Before(int axis) { return (axis + 2) % 3; }
constexpr Word BitOf(unsigned column) { return Word{1} << column % kWordBits; }

/// The faces of one slice that look the same way and belong to no rectangle yet.
struct OpenFaces {
    Word* bits;
    int rowWords;
    Int2 size;
    const Voxel* blocks;
    int firstCell; ///< in `blocks`, of the layer that the faces lie on
    Int2 stride;

    bool Has(int i, int j) const { return bits[j * rowWords + unsigned(i) / kWordBits] & BitOf(i); }
    PackedColor ColorAt(int i, int j) const { return blocks[firstCell + i * stride.x + j * stride.y]._color32; }
    bool Matches(int i, int j, PackedColor color) const {
        return Has(i, j) && std::bit_cast<std::uint32_t>(ColorAt(i, j)) == std::bit_cast<std::uint32_t>(color);
    }
    bool RunMatches(int i, int j, int width, PackedColor color) const {
        for (int k = i; k < i + width; ++k)
            if (!Matches(k, j, color))
                return false;
        return true;
    }
    void ClearRun(unsigned i, int j, unsigned width) {
        while (width > 0) {
            const unsigned count = std::min(width, kWordBits - i % kWordBits);
            bits[j * rowWords + i / kWordBits] &= ~(~Word{0} >> (kWordBits - count) << i % kWordBits);
            i += count;
            width -= count;
        }
    }

    /// Takes out the rectangle of one colour that starts at a face, as wide as it can be and then as high.
    Int2 TakeRectangle(int i, int j) {
        const PackedColor color = ColorAt(i, j);
        Int2 extent{1, 0};
        while (i + extent.x < size.x && Matches(i + extent.x, j, color))
            ++extent.x;
        do
            ClearRun(i, j + extent.y++, extent.x);
        while (j + extent.y < size.y && RunMatches(i, j + extent.y, extent.x, color));
        return extent;
    }
};

MeshQuad QuadAt(int axis, int slice, Int2 corner, Int2 extent, TempBlock face) {
    Vec3 base, across, along;
    base[axis] = float(slice + 1);
    base[After(axis)] = float(corner.x);
    base[Before(axis)] = float(corner.y);
    base -= 0.5f;
    across[After(axis)] = float(extent.x);
    along[Before(axis)] = float(extent.y);
    return {base, base + across, base + across + along, base + along, face};
}

} // namespace

std::string TempBlock::ToString() const {
    return fmt::format("Color: {}, Active: {}, Normal: {}", Brikkel::ToString(color), active, normal);
}

MeshingCells::MeshingCells(const VoxelData& chunk) : chunk_(chunk) {
    for (int axis = 0; axis < 3; ++axis) {
        Layers& layers = layers_[axis];
        layers.rowWords = int((chunk.Size[After(axis)] + kWordBits - 1) / kWordBits);
        layers.layerWords = layers.rowWords * chunk.Size[Before(axis)];
        layers.words.resize(std::size_t(layers.layerWords) * (chunk.Size[axis] + 2));
    }
    CullVoxels();
}

void MeshingCells::CullVoxels() {
    const auto mark = [](Layers& layers, int layer, unsigned column, int row) {
        layers.words[(layer + 1) * layers.layerWords + row * layers.rowWords + column / kWordBits] |= BitOf(column);
    };
    const Int3 size = Size();
    const int cells = std::min(chunk_.CellCount(), int(chunk_.Blocks.size()));
    for (int first = 0, line = 0; first < cells; first += size.x, ++line) {
        const int y = line % size.y, z = line / size.y, count = std::min(size.x, cells - first);
        const Voxel* voxels = &chunk_.Blocks[first];
        for (int x = 0; x < count; ++x) {
            if (!voxels[x].active) [[likely]]
                continue;
            mark(layers_[0], x, y, z);
            mark(layers_[1], y, z, x);
            mark(layers_[2], z, x, y);
        }
    }
}

TempBlock MeshingCells::GetBlock(Int3 position) const {
    const std::size_t index = chunk_.IndexOf(position);
    const bool solid = index < chunk_.Blocks.size() && chunk_.Blocks[index].active;
    return solid ? TempBlock{chunk_.Blocks[index]._color32, 1} : TempBlock{};
}

void MeshingCells::SweepSlice(int axis, int slice, Quads& quads) const {
    const Layers& layers = layers_[axis];
    const int words = layers.layerWords;
    const Word* below = layers.words.data() + (slice + 1) * words;
    const Word* above = below + words;
    std::vector<Word> bits(2 * words);
    for (int w = 0; w < words; ++w) {
        bits[w] = below[w] & ~above[w];
        bits[words + w] = above[w] & ~below[w];
    }

    const Int3 size = Size(), stride{1, size.x, size.x * size.y};
    const int u = After(axis), v = Before(axis);
    const auto facesOn = [&](int layer, Word* open) {
        return OpenFaces{open,
                         layers.rowWords,
                         {size[u], size[v]},
                         chunk_.Blocks.data(),
                         layer * stride[axis],
                         {stride[u], stride[v]}};
    };
    OpenFaces lower = facesOn(slice, bits.data()), upper = facesOn(slice + 1, bits.data() + words);
    for (int w = 0; w < words; ++w) {
        while (const Word open = lower.bits[w] | upper.bits[w]) {
            const int i = w % layers.rowWords * int(kWordBits) + std::countr_zero(open), j = w / layers.rowWords;
            const bool onLower = lower.Has(i, j);
            OpenFaces& faces = onLower ? lower : upper;
            const TempBlock face{.color = faces.ColorAt(i, j), .normal = onLower ? -1 : 1};
            quads.push_back(QuadAt(axis, slice, {i, j}, faces.TakeRectangle(i, j), face));
        }
    }
}

void MeshingCells::SweepAxis(int axis, Quads& quads) const {
    for (int slice = -1; slice < Size()[axis]; ++slice)
        SweepSlice(axis, slice, quads);
}

} // namespace Brikkel
