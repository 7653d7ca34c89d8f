// The values that all voxel code passes around: a voxel, the dense grid, and the two sparse forms that a grid is made
// from. A grid's z axis points up, as in .vox files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace Brikkel {

using namespace Drevolt;

struct Voxel {
    Voxel() = default;
    Voxel(PackedColor bytes, bool solid) : _color32(bytes), active(solid) {}
    /// `channels` are on the reader's scale of 0 to 255. The voxel is opaque.
    Voxel(Color channels, bool solid);

    Color color() const { return Unpack(_color32); }
    void SetColor(Color value);

    PackedColor _color32{0, 0, 0, 255};
    bool active = false;
};

/// x varies fastest in `Blocks`, z slowest.
struct VoxelData {
    VoxelData() = default;
    explicit VoxelData(Int3 size) : Size(size), Blocks(std::size_t(size.x) * size.y * size.z) {}
    VoxelData(Int3 size, std::vector<Voxel> blocks) : Size(size), Blocks(std::move(blocks)) {}

    int CellCount() const { return Size.x * Size.y * Size.z; }
    bool Contains(Int3 p) const { return p.x >= 0 && p.y >= 0 && p.z >= 0 && glm::all(glm::lessThan(p, Size)); }
    int IndexOf(Int3 p) const { return p.x + Size.x * (p.y + Size.y * p.z); }
    Int3 PositionOf(int index) const { return {index % Size.x, index / Size.x % Size.y, index / (Size.x * Size.y)}; }

    Int3 Size;
    std::vector<Voxel> Blocks;
};

/// The six neighbours of a cell.
inline constexpr Int3 kSteps[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

/// A solid voxel as a .vox file lists it. Fragments are lists of these too.
struct ListedVoxel {
    Vec3 position;
    Color color; ///< 0 to 255
};

struct VoxModel {
    Vec3 size;
    std::vector<ListedVoxel> voxels;
};

/// Models and their fragments, carried in memory in place of a .vox file and its fragment files.
struct VoxFileObj {
    struct Voxel {
        Vec3 Position;
        PackedColor Color;

        std::string ToString() const;
    };
    struct Model {
        Vec3 Size;
        std::vector<Voxel> Voxels;
    };
    struct FragmentsData {
        std::vector<std::string> arrayStrings; ///< for each fragment, its voxels' indices with commas between
    };

    std::vector<Model> models;
    std::vector<FragmentsData> fragmentsDatas; ///< one for each model
};

namespace VoxToVoxelData {

inline constexpr int kLongestSide = 256; ///< a .vox file gives each coordinate one byte

/// Nothing, and a warning, for an impossible size or a voxel outside it.
std::optional<VoxelData> GenerateVoxelData(const VoxModel& model);
std::optional<VoxelData> GenerateVoxelData(const VoxFileObj::Model& model);
inline int To1D(Vec3 position, Vec3 size) { return int(position.x + size.x * (position.y + size.y * position.z)); }

} // namespace VoxToVoxelData

ListedVoxel ListVoxel(const VoxelData& grid, int index);
std::vector<ListedVoxel> ListVoxels(const VoxelData& grid, std::span<const int> indices);
Vec3 GetMinV3(std::span<const ListedVoxel> voxels);  ///< the lowest corner; zero for none
Int3 GetLength(std::span<const ListedVoxel> voxels); ///< the highest corner, at least 1 on each axis
/// A fragment's own grid, in which its lowest corner is the origin.
VoxelData FragmentGrid(std::span<const ListedVoxel> voxels);

std::string ToString(PackedColor color);
std::string ToString(Vec3 vector);

} // namespace Brikkel
