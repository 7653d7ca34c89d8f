#include "voxel/greedy_sweep.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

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

/// The bits from `begin` up to `end` of a word, for 0 <= begin <= end <= 64.
constexpr Word Columns(int begin, int end) { return begin == end ? 0 : kAllOnes >> (kWordBits - (end - begin)) << begin; }

/// The ones of `bits` from bit `from` on, for 0 <= from <= 64.
int OnesFrom(Word bits, int from) { return from < kWordBits ? std::countr_one(bits >> from) : 0; }

/// The open faces of the slice being swept, and the words that have any; kept for the next slice on the same thread.
struct SliceScratch {
    Word* open;
    int* busy;
};

SliceScratch ScratchFor(int words) {
    thread_local std::vector<Word> open;
    thread_local std::vector<int> busy;
    if (open.size() < std::size_t(2 * words)) {
        open.resize(2 * words);
        busy.resize(words);
    }
    return {open.data(), busy.data()};
}

// Finding a quad's colour counts the ones of a word, and so does reading a grid for each of its words. Where the machine
// has an instruction for it, that build of the same code runs; x86-64 machines without one take the plain build.
#if defined(__x86_64__) || defined(__i386__)
#define WITH_COUNT [[gnu::target("popcnt")]]
bool HasCount() {
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
}
#else
#define WITH_COUNT
constexpr bool HasCount() { return true; }
#endif

} // namespace

MeshQuad SweptQuad::Corners() const {
    Vec3 base, across, along;
    base[axis] = float(plane);
    base[After(axis)] = float(column);
    base[Before(axis)] = float(row);
    base -= 0.5f;
    across[After(axis)] = float(width);
    along[Before(axis)] = float(height);
    return {base, base + across, base + across + along, base + along, {color, 0, normal}};
}

std::string TempBlock::ToString() const {
    return fmt::format("Color: {}, Active: {}, Normal: {}", Brikkel::ToString(color), active, normal);
}

void MeshingCells::CullVoxels(const VoxelData& grid) {
    if (glm::any(glm::greaterThan(grid.Size, Int3(kLongestSide))))
        throw std::length_error(fmt::format("a grid of {} cells is too long to mesh", Brikkel::ToString(Vec3(grid.Size))));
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
    Layers& alongZ = layers_[2]; // its rows are those of the grid
    for (int z = 0; z < size_.z; ++z) {
        for (int y = 0; y < size_.y; ++y) {
            const std::size_t rowWord = alongZ.WordOf(z, y, 0);
            for (int word = 0; word < alongZ.rowWords; ++word) {
                // Solidity a word at a time, without a branch: most cells are empty.
                const int first = size_.x * (y + size_.y * z) + word * kWordBits;
                const int count = std::min(kWordBits, size_.x - word * kWordBits);
                Word solid = 0, sameAlongX = 0, sameAlongY = 0;
                for (int bit = 0; bit < count; ++bit)
                    solid |= Word(blocks[first + bit].active) << bit;
                for (Word bits = solid; bits != 0; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits), x = word * kWordBits + bit, index = first + bit;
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
                    sameAlongX |= Word(sameX) << bit;
                    sameAlongY |= Word(sameY) << bit;
                    mark(layers_[0], x, z, y, sameY, sameZ);
                    mark(layers_[1], y, x, z, sameZ, sameX);
                }
                alongZ.solid[rowWord + word] = solid;
                alongZ.sameAlongU[rowWord + word] = sameAlongX;
                alongZ.sameAlongV[rowWord + word] = sameAlongY;
            }
        }
    }
    HasCount() ? CountSolidWithCount() : CountSolidWithoutCount();
}

/// How many solid cells the grid has before each word of the last axis, as read.
[[gnu::always_inline]] inline void MeshingCells::CountSolid() {
    readSolid_ = layers_[2].solid;
    solidBefore_.resize(readSolid_.size());
    std::uint32_t solid = 0;
    for (std::size_t word = 0; word < readSolid_.size(); ++word) {
        solidBefore_[word] = solid;
        solid += std::popcount(readSolid_[word]);
    }
}

WITH_COUNT void MeshingCells::CountSolidWithCount() { CountSolid(); }
void MeshingCells::CountSolidWithoutCount() { CountSolid(); }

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

/// Rows of one or two words are nearly all there are, and their rectangles are found in registers; `kRowWords` is 0
/// for rows of any length.
template <int axis, int kRowWords>
[[gnu::always_inline]] inline void MeshingCells::Sweep(int slice, SweptQuads& quads) const {
    constexpr int v = Before(axis);
    const Layers& layers = layers_[axis];
    const int rowWords = kRowWords > 0 ? kRowWords : layers.rowWords;
    const int words = layers.layerWords, rows = size_[v];
    const Word* below = layers.solid.data() + std::size_t(slice + 1) * words;
    const Word* above = below + words;
    if (std::memcmp(below, above, std::size_t(words) * sizeof(Word)) == 0) // as in the walls of most storeys
        return;

    // The open faces of the slice: those whose solid cell is below it, then those whose solid cell is above; and the
    // words that have any, in order. A rectangle only closes faces, so the other words never need a look.
    const SliceScratch scratch = ScratchFor(words);
    Word *lower = scratch.open, *upper = lower + words;
    int* busyWords = scratch.busy;
    int busyCount = 0;
    for (int w = 0; w < words; ++w) {
        lower[w] = below[w] & ~above[w];
        upper[w] = above[w] & ~below[w];
        busyWords[busyCount] = w;
        busyCount += (lower[w] | upper[w]) != 0;
    }

    for (int next = 0; next < busyCount; ++next) {
        const int w = busyWords[next], row = w / rowWords, wordOfRow = w - row * rowWords;
        while (const Word faces = lower[w] | upper[w]) {
            const int bit = std::countr_zero(faces), column = wordOfRow * kWordBits + bit;
            const bool onLower = lower[w] >> bit & 1;
            Word* facesOfRow = (onLower ? lower : upper) + row * rowWords;
            const int layer = onLower ? slice : slice + 1;
            const std::size_t first = std::size_t(layer + 1) * words + std::size_t(row) * rowWords;
            const Word* sameAlongU = layers.sameAlongU.data() + first;
            const Word* sameAlongV = layers.sameAlongV.data() + first;
            // Read first, so that a miss of the cache is waited for while the rectangle is found.
            Int3 cell;
            cell[axis] = layer, cell[After(axis)] = column, cell[v] = row;
            const PackedColor color = ColorOf(cell);

            // As wide as it can be, then as high, closing each row as it joins.
            int width, height = 1;
            if constexpr (kRowWords == 1) {
                width = 1 + OnesFrom(facesOfRow[0] & sameAlongU[0] << 1, bit + 1);
                const Word span = Columns(bit, bit + width);
                facesOfRow[0] &= ~span;
                for (Word* faces = facesOfRow + 1; row + height < rows; ++height, ++faces) {
                    if ((*faces & sameAlongV[height - 1] & span) != span)
                        break;
                    *faces &= ~span;
                }
            } else if constexpr (kRowWords == 2) {
                const Word low = facesOfRow[0] & sameAlongU[0] << 1;
                const Word high = facesOfRow[1] & (sameAlongU[1] << 1 | sameAlongU[0] >> (kWordBits - 1));
                if (column + 1 < kWordBits) {
                    width = 1 + OnesFrom(low, column + 1);
                    if (column + width == kWordBits)
                        width += OnesFrom(high, 0);
                } else {
                    width = 1 + OnesFrom(high, column + 1 - kWordBits);
                }
                const int end = column + width;
                const Word spanLow = Columns(std::min(column, kWordBits), std::min(end, kWordBits));
                const Word spanHigh = Columns(std::max(column - kWordBits, 0), std::max(end - kWordBits, 0));
                facesOfRow[0] &= ~spanLow;
                facesOfRow[1] &= ~spanHigh;
                for (Word* faces = facesOfRow + 2; row + height < rows; ++height, faces += 2) {
                    const Word* same = sameAlongV + 2 * (height - 1);
                    if ((((faces[0] & same[0] & spanLow) ^ spanLow) | ((faces[1] & same[1] & spanHigh) ^ spanHigh)) != 0)
                        break;
                    faces[0] &= ~spanLow;
                    faces[1] &= ~spanHigh;
                }
            } else {
                width = 1 + RunFrom(facesOfRow, sameAlongU, column + 1, rowWords);
                const Span span(column, width);
                span.Close(facesOfRow);
                for (Word* faces = facesOfRow + rowWords; row + height < rows; ++height, faces += rowWords) {
                    if (!span.Continues(faces, sameAlongV + (height - 1) * rowWords))
                        break;
                    span.Close(faces);
                }
            }
            quads.push_back({std::uint16_t(slice + 1), std::uint16_t(column), std::uint16_t(row),
                             std::uint16_t(width), std::uint16_t(height), std::uint8_t(axis),
                             std::int8_t(onLower ? -1 : 1), color});
        }
    }
}

[[gnu::always_inline]] inline void MeshingCells::SweepAnyAxis(int axis, int slice, SweptQuads& quads) const {
    const int rowWords = layers_[axis].rowWords;
    if (rowWords == 0) // a grid with no cells across the slice
        return;
    switch (axis * 3 + std::min(rowWords, 3)) {
    case 1: return Sweep<0, 1>(slice, quads);
    case 2: return Sweep<0, 2>(slice, quads);
    case 3: return Sweep<0, 0>(slice, quads);
    case 4: return Sweep<1, 1>(slice, quads);
    case 5: return Sweep<1, 2>(slice, quads);
    case 6: return Sweep<1, 0>(slice, quads);
    case 7: return Sweep<2, 1>(slice, quads);
    case 8: return Sweep<2, 2>(slice, quads);
    default: return Sweep<2, 0>(slice, quads);
    }
}

WITH_COUNT void MeshingCells::SweepWithCount(int axis, int slice, SweptQuads& quads) const {
    SweepAnyAxis(axis, slice, quads);
}

void MeshingCells::SweepWithoutCount(int axis, int slice, SweptQuads& quads) const {
    SweepAnyAxis(axis, slice, quads);
}

void MeshingCells::SweepSlice(int axis, int slice, SweptQuads& quads) const {
    return HasCount() ? SweepWithCount(axis, slice, quads) : SweepWithoutCount(axis, slice, quads);
}

void MeshingCells::SweepAxis(int axis, SweptQuads& quads) const {
    for (int slice = -1; slice < size_[axis]; ++slice)
        SweepSlice(axis, slice, quads);
}

} // namespace Brikkel
