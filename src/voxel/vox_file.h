// Reads and writes .vox files. What is read is not trusted: memory stays in proportion to the file's length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "voxel/voxel_data.h"

namespace Brikkel {

struct VoxFile {
    static constexpr std::uintmax_t kLargestFile = 80 << 20; ///< bytes; a solid model of the greatest size has 64 M
    /// Grids are dense, so what a file costs is the cells that its models declare, not its length. It may declare one
    /// model of the greatest size, and beyond a small allowance no more cells than so many for each of its bytes.
    static constexpr double kMostCells = 256.0 * 256 * 256;
    static constexpr double kCellsFree = 64.0 * 64 * 64, kCellsPerByte = 64;
    static constexpr std::size_t kMostModels = 1024;
    /// What meshing costs is the solid cells' sides that face an empty cell or the outside, however few the cells: a
    /// checkerboard shows every side of every voxel. This is more than a solid model of the greatest size shows.
    static constexpr std::size_t kMostFaces = 1 << 19;

    std::vector<VoxModel> models;
};

class VoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Chunks other than the models and the palette are skipped. Throws `VoxError`.
VoxFile ParseVox(std::string_view bytes);
VoxFile ReadVox(const std::filesystem::path& file);

/// Throws `VoxError` when the models have more than 255 colours between them.
std::string EncodeVox(std::span<const VoxelData> models);

} // namespace Brikkel
