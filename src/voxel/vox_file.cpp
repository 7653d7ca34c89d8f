/*
 * Reads .vox files into models and writes grids back as such files. ParseVox first collects views
 * of the size, voxel and palette chunks, then refuses input that would cost too much, and only
 * then builds the models, when the palette is known. The checks and ReadModel each walk the same
 * chunks through their own copies of a ByteReader. EncodeVox goes the other way, gathering one
 * palette for all its grids while it writes their voxels. Bad input, and more colours than the
 * format can number, end in a VoxError.
 */
#include "voxel/vox_file.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/data/assets.h"

namespace Brikkel {
namespace {

constexpr std::uint32_t kVersion = 150;
constexpr std::size_t kRecordBytes = 4;  ///< of a voxel (x, y, z, colour number) and of a colour (r, g, b, a)
constexpr std::size_t kColorCount = 255; ///< numbered from 1

using Palette = std::array<Color, kColorCount + 1>;

// A position in bytes that it does not own, so they must outlive it. A copy moves on
// independently, which is how several passes read one chunk from its start. Each read goes through
// Take, so none can run past the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    bool AtEnd() const { return rest_.empty(); }
    std::string_view Take(std::size_t count) {
        if (count > rest_.size())
            throw VoxError("it is cut short");
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }
    std::uint8_t Byte() { return std::uint8_t(Take(1)[0]); }
    // Lowest byte first: 1, 2, 0, 0 is 1 + 2 * 256 = 513.
    std::uint32_t Number() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= std::uint32_t(Byte()) << shift;
        return value;
    }

private:
    std::string_view rest_;
};

struct Chunk {
    std::string_view id;
    ByteReader content;
    ByteReader children;
};

Chunk NextChunk(ByteReader& reader) {
    const std::string_view id = reader.Take(4);
    const std::uint32_t contentBytes = reader.Number();
    const std::uint32_t childBytes = reader.Number();
    // Braces evaluate their parts from left to right, so the content is taken before the children
    // that follow it.
    return {id, ByteReader(reader.Take(contentBytes)), ByteReader(reader.Take(childBytes))};
}

/// What the format prescribes for a file without a palette: a colour cube, then ramps of red, green, blue and grey.
Palette DefaultPalette() {
    // Six levels for each of three channels make 216 colours, and the last would be black. For i =
    // 37 the steps are 1, 6 and 37, which wrap to 1, 0 and 1 and give 204, 255, 204. The four
    // ramps of ten then fill the numbers 216 to 255.
    constexpr int kCubeColors = 215; // black is left out
    Palette palette;
    // For records with the number 0, which ReadPalette leaves alone.
    palette[0] = {0, 0, 0, 255};
    const auto level = [](int step) { return float(255 - 51 * (step % 6)); };
    int next = 1;
    for (int i = 0; i < kCubeColors; ++i)
        palette[next++] = {level(i / 36), level(i / 6), level(i), 255};
    for (const Color ramp : {Color{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kWhite})
        for (const int brightness : {0xee, 0xdd, 0xbb, 0xaa, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11})
            palette[next++] = ramp.Shaded(float(brightness)).WithAlpha(255);
    return palette;
}

void ReadPalette(ByteReader content, Palette& palette) {
    // The first colour in the chunk is number 1. Anything after the 255th is left unread.
    for (std::size_t i = 1; i <= kColorCount; ++i)
        palette[i] = {float(content.Byte()), float(content.Byte()), float(content.Byte()), float(content.Byte())};
}

/// Each cell as the last record that lists it, in the order of those records, so that a model costs what its cells
/// cost however often its records repeat one.
VoxModel ReadModel(ByteReader sizeChunk, ByteReader voxelChunk, const Palette& palette) {
    VoxModel model;
    Int3 size;
    for (int axis = 0; axis < 3; ++axis) {
        const std::uint32_t side = sizeChunk.Number();
        // Checked before the grid below is allocated, and before the side is narrowed to an int.
        if (side == 0 || side > VoxToVoxelData::kLongestSide)
            throw VoxError("a model has an impossible size");
        model.size[axis] = float(side);
        size[axis] = int(side);
    }
    const std::size_t count = voxelChunk.Number();
    // Throws if the file is shorter than its count claims, before `last` is sized by that count.
    const std::string_view records = voxelChunk.Take(count * kRecordBytes);
    const auto byte = [&](std::size_t record, int field) { return std::uint8_t(records[record * kRecordBytes + field]); };
    std::vector<bool> filled(std::size_t(size.x) * size.y * size.z), last(count);
    std::size_t cells = 0;
    // Backwards, so the first record met for a cell is the last one listed. If records 0 and 2
    // name the same cell and record 1 another, 1 and 2 are kept.
    for (std::size_t record = count; record-- > 0;) {
        const Int3 position(byte(record, 0), byte(record, 1), byte(record, 2));
        // One bound is enough, as bytes are not negative.
        if (!glm::all(glm::lessThan(position, size)))
            throw VoxError("a voxel lies outside its model");
        // x runs fastest: in a model of 4 by 3 by 2, position 1, 2, 1 is cell 1 + 4 * (2 + 3 * 1)
        // = 21.
        const std::size_t cell = position.x + std::size_t(size.x) * (position.y + std::size_t(size.y) * position.z);
        if (!filled[cell]) {
            filled[cell] = last[record] = true;
            ++cells;
        }
    }
    model.voxels.reserve(cells);
    for (std::size_t record = 0; record < count; ++record)
        if (last[record])
            model.voxels.push_back({Vec3(byte(record, 0), byte(record, 1), byte(record, 2)), palette[byte(record, 3)]});
    return model;
}

/// Before any grid is made.
void RefuseCostlyModels(const std::vector<ByteReader>& sizes, std::size_t fileBytes) {
    if (sizes.size() > VoxFile::kMostModels)
        throw VoxError(fmt::format("it declares {} models, more than the {} allowed", sizes.size(), VoxFile::kMostModels));
    // A double, because three 32-bit sides multiplied can overflow any integer used here.
    double cells = 0;
    // By value, so that the readers in `sizes` stay at their start for the later passes.
    for (ByteReader size : sizes)
        cells += double(size.Number()) * size.Number() * size.Number();
    // The allowance grows with the file, up to a fixed ceiling.
    const double allowed = std::min(VoxFile::kMostCells, VoxFile::kCellsFree + VoxFile::kCellsPerByte * double(fileBytes));
    if (cells > allowed)
        throw VoxError(fmt::format("its models declare {:.0f} cells, more than the {:.0f} that a file of {} bytes may",
                                   cells, allowed, fileBytes));
}

/// The sides of the model's solid cells that nothing covers, counted until there are more than `most`.
std::size_t ExposedFaces(ByteReader sizeChunk, ByteReader voxelChunk, std::size_t most) {
    // A counted cell is still solid to its neighbours; the third state only keeps repeated records
    // from counting twice.
    enum Cell : std::uint8_t { kEmpty, kSolid, kCounted };
    Int3 size;
    for (int axis = 0; axis < 3; ++axis)
        size[axis] = int(sizeChunk.Number());
    std::vector<std::uint8_t> cells(std::size_t(size.x) * size.y * size.z, kEmpty);
    const auto index = [&](Int3 p) { return p.x + std::size_t(size.x) * (p.y + std::size_t(size.y) * p.z); };
    const auto inside = [&](Int3 p) { return glm::all(glm::greaterThanEqual(p, Int3(0)) && glm::lessThan(p, size)); };
    const std::string_view records = voxelChunk.Take(std::size_t(voxelChunk.Number()) * kRecordBytes);
    const auto position = [&](std::size_t record) {
        const auto byte = [&](int axis) { return int(std::uint8_t(records[record * kRecordBytes + axis])); };
        return Int3(byte(0), byte(1), byte(2));
    };
    const std::size_t count = records.size() / kRecordBytes;
    // The whole model is marked before any side is counted, or a neighbour listed later would look
    // empty. Two voxels side by side show 10 faces, not 12.
    for (std::size_t record = 0; record < count; ++record)
        if (inside(position(record)))
            cells[index(position(record))] = kSolid;
    std::size_t faces = 0;
    // Stops after the cell that passes `most`, so a larger result says only that there are too
    // many.
    for (std::size_t record = 0; record < count && faces <= most; ++record) {
        const Int3 cell = position(record);
        if (!inside(cell) || std::exchange(cells[index(cell)], kCounted) == kCounted)
            continue; // refused when read, or listed twice
        for (const Int3 step : kSteps)
            faces += !inside(cell + step) || cells[index(cell + step)] == kEmpty;
    }
    return faces;
}

/// Before any grid is made: the models' sizes and voxel lists, which the caller has paired.
void RefuseCostlyMeshes(const std::vector<ByteReader>& sizes, const std::vector<ByteReader>& voxelLists) {
    constexpr std::size_t kSides = std::size(kSteps);
    std::size_t voxels = 0, faces = 0;
    for (ByteReader list : voxelLists)
        voxels += list.Number();
    // A voxel shows six faces at most, so a short list cannot pass the limit and the counting is
    // skipped. Repeated records only make this estimate higher.
    if (voxels <= VoxFile::kMostFaces / kSides)
        return;
    // Each model gets what the earlier ones left. The subtraction cannot wrap, since passing the
    // limit throws at once.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if ((faces += ExposedFaces(sizes[i], voxelLists[i], VoxFile::kMostFaces - faces)) > VoxFile::kMostFaces)
            throw VoxError(fmt::format("its models show more than the {} voxel faces allowed", VoxFile::kMostFaces));
}

// The reverse of ByteReader::Number; only the low 32 bits are written.
std::string Encode(std::size_t number) {
    return {char(number), char(number >> 8), char(number >> 16), char(number >> 24)};
}

std::string EncodeChunk(std::string id, const std::string& content, const std::string& children = {}) {
    return id + Encode(content.size()) + Encode(children.size()) + content + children;
}

/// Adds the colour to `palette` if it is new.
char NumberOf(PackedColor color, std::vector<PackedColor>& palette) {
    // A known colour has an index of 254 at most, so 255 means a new one with no number left.
    // Adding one keeps 0 out of the records and the largest number within a byte.
    const std::size_t index = std::ranges::find(palette, color) - palette.begin();
    if (index == kColorCount)
        throw VoxError("there are too many colours");
    if (index == palette.size())
        palette.push_back(color);
    return char(index + 1);
}

} // namespace

VoxFile ParseVox(std::string_view bytes) {
    ByteReader reader(bytes);
    if (reader.Take(4) != "VOX ")
        throw VoxError("it is no .vox file");
    reader.Number(); // every version lays these chunks out alike
    Chunk main = NextChunk(reader);
    if (main.id != "MAIN")
        throw VoxError("it has no main chunk");

    // The palette comes after the models that use it.
    Palette palette = DefaultPalette();
    std::vector<ByteReader> sizes, voxelLists;
    // NextChunk takes a chunk whole, so unknown kinds are passed over. If there are several
    // palettes, the last one counts.
    while (!main.children.AtEnd()) {
        const Chunk chunk = NextChunk(main.children);
        if (chunk.id == "SIZE")
            sizes.push_back(chunk.content);
        else if (chunk.id == "XYZI")
            voxelLists.push_back(chunk.content);
        else if (chunk.id == "RGBA")
            ReadPalette(chunk.content, palette);
    }
    // Sizes and voxel lists are paired by their order, so the counts must agree before anything
    // indexes both.
    if (sizes.empty() || sizes.size() != voxelLists.size())
        throw VoxError("a model or its size is missing");
    // Has to precede the face check, which allocates a grid for each size that it counts.
    RefuseCostlyModels(sizes, bytes.size());
    RefuseCostlyMeshes(sizes, voxelLists);

    VoxFile file;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        file.models.push_back(ReadModel(sizes[i], voxelLists[i], palette));
    return file;
}

VoxFile ReadVox(const std::filesystem::path& file) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadFile(file, VoxFile::kLargestFile);
    } catch (const Drevolt::AssetError&) {
        throw VoxError("it is too large");
    }
    if (!bytes)
        throw VoxError("it cannot be read");
    return ParseVox(*bytes);
}

// The grids share one palette, so the limit of 255 colours holds for all of them together.
std::string EncodeVox(std::span<const VoxelData> models) {
    std::vector<PackedColor> palette;
    std::string chunks;
    for (const VoxelData& grid : models) {
        std::string records;
        for (int i = 0; i < grid.CellCount(); ++i) {
            if (!grid.Blocks[i].active)
                continue;
            const Int3 p = grid.PositionOf(i);
            // Each coordinate is written as one byte, so it has to be below 256.
            records += {char(p.x), char(p.y), char(p.z), NumberOf(grid.Blocks[i]._color32, palette)};
        }
        chunks += EncodeChunk("SIZE", Encode(grid.Size.x) + Encode(grid.Size.y) + Encode(grid.Size.z));
        chunks += EncodeChunk("XYZI", Encode(records.size() / kRecordBytes) + records);
    }
    // Pads to 256 entries and cannot cut any off, since NumberOf stops at 255. Entry 0 is colour
    // number 1, as ReadPalette expects.
    palette.resize(kColorCount + 1);
    std::string colors;
    for (const PackedColor color : palette)
        colors += {char(color.r), char(color.g), char(color.b), char(color.a)};
    return "VOX " + Encode(kVersion) + EncodeChunk("MAIN", {}, chunks + EncodeChunk("RGBA", colors));
}

} // namespace Brikkel
