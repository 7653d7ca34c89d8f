#include "voxel/greedy_sweep.h"

#include <bit>

#include <fmt/format.h>

namespace Brikkel {
namespace {

using Word = std::uint64_t;
constexpr int kWordBits = 64;
constexpr Word kAllOnes = ~Word{0};

constexpr int After(int axis) { return (axis + 1) % 3; }
constexpr int Before(int axis) { return (axis + 2) % 3; }
constexpr Word BitOf(int column) { return Word{1} << unsigned(column) % kWordBits; }

/// The grid's index rule, without a grid.
VoxelData Shape(Int3 size) { return {size, {}}; }

/// How many faces from `column` on continue the run before them: each is open, and the face before it has its colour.
int RunFrom(const Word* faces, const Word* sameAsNext, int column, int rowWords) {
    int count = 0;
    for (int word = column / kWordBits; word < rowWords; ++word) {
        const int bit = column % kWordBits;
        // Bit b of `continues` tells whether face b of this word continues the face before it.
        const Word carried = word > 0 ? sameAsNext[word - 1] >> (kWordBits - 1) : 0;
        const Word continues = faces[word] & (sameAsNext[word] << 1 | carried);
        const int ones = std::countr_one(continues >> bit);
        count += ones;
        if (ones < kWordBits - bit)
            break;
        column += ones;
    }
    return count;
}

/// The columns of a row that a rectangle spans, as masks of its first and last word.
struct Span {
    Span(int column, int width) : first(column / kWordBits), last((column + width - 1) / kWordBits) {
        firstMask = kAllOnes << unsigned(column) % kWordBits;
        lastMask = kAllOnes >> unsigned(kWordBits - 1 - (column + width - 1) % kWordBits);
        if (first == last)
            firstMask = lastMask = firstMask & lastMask;
    }

    /// Whether every face of the span is open, and of the colour of the face next to it in the row before.
    bool Continues(const Word* faces, const Word* sameAsNext) const {
        if ((faces[first] & sameAsNext[first] & firstMask) != firstMask)
            return false;
        if (first == last)
            return true;
        for (int word = first + 1; word < last; ++word)
            if ((faces[word] & sameAsNext[word]) != kAllOnes)
                return false;
        return (faces[last] & sameAsNext[last] & lastMask) == lastMask;
    }
    void Close(Word* faces) const {
        faces[first] &= ~firstMask;
        if (first == last)
            return;
        for (int word = first + 1; word < last; ++word)
            faces[word] = 0;
        faces[last] &= ~lastMask;
    }

    int first, last;
    Word firstMask, lastMask;
};

template <int axis> MeshQuad QuadAt(int slice, int column, int row, int width, int height, TempBlock face) {
    Vec3 base, across, along;
    base[axis] = float(slice + 1);
    base[After(axis)] = float(column);
    base[Before(axis)] = float(row);
    base -= 0.5f;
    across[After(axis)] = float(width);
    along[Before(axis)] = float(height);
    return {base, base + across, base + across + along, base + along, face};
}

} // namespace

std::string TempBlock::ToString() const {
    return fmt::format("Color: {}, Active: {}, Normal: {}", Brikkel::ToString(color), active, normal);
}

void MeshingCells::CullVoxels(const VoxelData& grid) {
    const int cells = grid.CellCount();
    if (grid.Blocks.size() < std::size_t(cells)) { // the caller's mistake: what is missing is empty
        VoxelData whole = grid;
        whole.Blocks.resize(cells);
        return CullVoxels(whole);
    }
    size_ = grid.Size;
    colors_.clear();
    const Voxel* blocks = grid.Blocks.data();
    for (int axis = 0; axis < 3; ++axis) {
        Layers& layers = layers_[axis];
        layers.rowWords = (size_[After(axis)] + kWordBits - 1) / kWordBits;
        layers.layerWords = layers.rowWords * size_[Before(axis)];
        const std::size_t words = std::size_t(layers.layerWords) * (size_[axis] + 2);
        for (std::vector<Word>* bits : {&layers.solid, &layers.sameAlongU, &layers.sameAlongV})
            bits->assign(words, 0);
    }

    const auto mark = [](Layers& layers, int layer, int row, int column, bool sameAlongU, bool sameAlongV) {
        const std::size_t word = layers.WordOf(layer, row, column);
        const Word bit = BitOf(column);
        layers.solid[word] |= bit;
        layers.sameAlongU[word] |= sameAlongU ? bit : 0;
        layers.sameAlongV[word] |= sameAlongV ? bit : 0;
    };
    const int stepY = size_.x, stepZ = size_.x * size_.y;
    for (int z = 0, index = 0; z < size_.z; ++z) {
        for (int y = 0; y < size_.y; ++y) {
            for (int x = 0; x < size_.x; ++x, ++index) {
                if (!blocks[index].active) [[likely]]
                    continue;
                colors_.push_back(blocks[index]._color32);
                const auto sameAsNext = [&](int step, bool inside) {
                    const Voxel& next = blocks[index + step];
                    return inside && next.active &&
                           std::bit_cast<std::uint32_t>(next._color32) ==
                               std::bit_cast<std::uint32_t>(blocks[index]._color32);
                };
                const bool sameX = sameAsNext(x + 1 < size_.x ? 1 : 0, x + 1 < size_.x);
                const bool sameY = sameAsNext(y + 1 < size_.y ? stepY : 0, y + 1 < size_.y);
                const bool sameZ = sameAsNext(z + 1 < size_.z ? stepZ : 0, z + 1 < size_.z);
                mark(layers_[0], x, z, y, sameY, sameZ);
                mark(layers_[1], y, x, z, sameZ, sameX);
                mark(layers_[2], z, y, x, sameX, sameY);
            }
        }
    }
    readSolid_ = layers_[2].solid;
    solidBefore_.resize(readSolid_.size());
    std::uint32_t solid = 0;
    for (std::size_t word = 0; word < readSolid_.size(); ++word) {
        solidBefore_[word] = solid;
        solid += std::popcount(readSolid_[word]);
    }
}

void MeshingCells::Remove(int index) {
    if (index < 0 || index >= size_.x * size_.y * size_.z)
        return;
    // Only the solid bits: a bit of sameness is read only together with the face of its next cell, which an empty
    // cell never has.
    const Int3 cell = Shape(size_).PositionOf(index);
    for (int axis = 0; axis < 3; ++axis) {
        Layers& layers = layers_[axis];
        const int column = cell[After(axis)];
        layers.solid[layers.WordOf(cell[axis], cell[Before(axis)], column)] &= ~BitOf(column);
    }
}

TempBlock MeshingCells::GetBlock(Int3 position) const {
    if (!Shape(size_).Contains(position))
        return {};
    const Layers& layers = layers_[2];
    const bool solid = layers.solid[layers.WordOf(position.z, position.y, position.x)] & BitOf(position.x);
    return solid ? TempBlock{ColorOf(position), 1} : TempBlock{};
}

template <int axis> void MeshingCells::Sweep(int slice, Quads& quads) const {
    constexpr int u = After(axis), v = Before(axis);
    const Layers& layers = layers_[axis];
    const int rowWords = layers.rowWords, words = layers.layerWords, rows = size_[v];
    const Word* below = layers.solid.data() + std::size_t(slice + 1) * words;
    const Word* above = below + words;

    // The open faces of the slice: those whose solid cell is below it, then those whose solid cell is above; and the
    // words that have any, in order. A rectangle only closes faces, so the other words never need a look.
    thread_local std::vector<Word> open;
    thread_local std::vector<int> busy;
    if (open.size() < std::size_t(2 * words)) {
        open.resize(2 * words);
        busy.resize(words);
    }
    Word *lower = open.data(), *upper = lower + words;
    int* busyWords = busy.data();
    int busyCount = 0;
    for (int w = 0; w < words; ++w) {
        lower[w] = below[w] & ~above[w];
        upper[w] = above[w] & ~below[w];
        busyWords[busyCount] = w;
        busyCount += (lower[w] | upper[w]) != 0;
    }

    for (int next = 0; next < busyCount; ++next) {
        const int w = busyWords[next], row = rowWords == 1 ? w : w / rowWords;
        while (const Word faces = lower[w] | upper[w]) {
            const int column = (w - row * rowWords) * kWordBits + std::countr_zero(faces);
            const bool onLower = lower[w] & BitOf(column);
            Word* facesOfRow = (onLower ? lower : upper) + row * rowWords;
            const int layer = onLower ? slice : slice + 1;
            const std::size_t first = std::size_t(layer + 1) * words + std::size_t(row) * rowWords;
            const Word* sameAlongU = layers.sameAlongU.data() + first;
            const Word* sameAlongV = layers.sameAlongV.data() + first;
            // Read first, so that a miss of the cache is waited for while the rectangle is found.
            Int3 cell;
            cell[axis] = layer, cell[u] = column, cell[v] = row;
            const PackedColor color = ColorOf(cell);

            // As wide as it can be, then as high.
            const int width = 1 + RunFrom(facesOfRow, sameAlongU, column + 1, rowWords);
            const Span span(column, width);
            int height = 1;
            while (row + height < rows &&
                   span.Continues(facesOfRow + height * rowWords, sameAlongV + (height - 1) * rowWords))
                ++height;
            for (int k = 0; k < height; ++k)
                span.Close(facesOfRow + k * rowWords);
            quads.push_back(QuadAt<axis>(slice, column, row, width, height, {color, 0, onLower ? -1 : 1}));
        }
    }
}

void MeshingCells::SweepSlice(int axis, int slice, Quads& quads) const {
    switch (axis) {
    case 0: return Sweep<0>(slice, quads);
    case 1: return Sweep<1>(slice, quads);
    default: return Sweep<2>(slice, quads);
    }
}

void MeshingCells::SweepAxis(int axis, Quads& quads) const {
    for (int slice = -1; slice < size_[axis]; ++slice)
        SweepSlice(axis, slice, quads);
}

} // namespace Brikkel
