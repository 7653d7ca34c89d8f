// A graph on disk: a header with the size and checksum of the rest, then settings, tiles, tags and penalties. The file
// is baked by the build for the machine that reads it, so numbers are stored as they lie in memory.
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/navigation/nav_backend.h"

namespace Drevolt {
namespace {

// The lowest byte is the D, so a little-endian machine writes the name in reading order.
constexpr std::uint64_t kMagic = 0x31'30'56'41'4e'56'52'44; // "DRVNAV01"
constexpr std::uint64_t kLargestGraph = 256 << 20;          ///< bytes

struct Header {
    std::uint64_t magic = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

/// FNV-1a. Detour trusts every index in a tile, so damage has to be caught before it gets there.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

// Elements go back through operator(), so a vector of tiles ends in the NavTile overload, which
// wins over the templates. A type that holds pointers must not reach the raw overload, which would
// store the addresses.
struct Writer {
    std::ostream& out;

    template <class T> void operator()(const T& value) { out.write(reinterpret_cast<const char*>(&value), sizeof(T)); }
    template <class T> void operator()(const std::vector<T>& values) {
        (*this)(std::uint32_t(values.size()));
        for (const T& value : values)
            (*this)(value);
    }
    void operator()(const NavTile& tile) {
        (*this)(std::uint32_t(tile.size()));
        out.write(reinterpret_cast<const char*>(tile.data()), std::ssize(tile));
    }
};

struct Reader {
    std::istream& in;

    template <class T> void operator()(T& value) { in.read(reinterpret_cast<char*>(&value), sizeof(T)); }
    template <class T> void operator()(std::vector<T>& values) {
        values.resize(Count());
        for (T& value : values)
            (*this)(value);
    }
    void operator()(NavTile& tile) {
        tile.resize(Count());
        in.read(reinterpret_cast<char*>(tile.data()), std::ssize(tile));
    }
    // On a stream that has already failed, the read leaves the zero in place, so the vectors that
    // follow come out empty and one check of the stream at the end is enough.
    std::uint32_t Count() {
        std::uint32_t count = 0;
        (*this)(count);
        return count;
    }
};

void TransferEach(auto& transfer, auto&... values) { (transfer(values), ...); }

// One list serves both directions, which keeps the order of writing and reading the same. A field
// added, moved or resized here changes the format: an older file would still pass the checksum and
// then be read askew, unless kMagic changes too.
void TransferShape(auto& transfer, auto& settings, auto& data) {
    TransferEach(transfer, settings.agentRadius, settings.agentHeight, settings.stepHeight, settings.slopeLimit,
                 settings.cellSize, settings.cellHeight, settings.layers, settings.medium, settings.waterHeight,
                 settings.waterDepth, settings.area, settings.seeds, data.layout, data.tiles);
}

} // namespace

void NavGraph::Write(std::ostream& out) const {
    // Collected in memory first, because the header goes ahead of the content yet needs its size
    // and checksum.
    std::ostringstream content;
    Writer write{content};
    TransferShape(write, settings_, std::as_const(backend_->data));
    for (const NavNode& node : nodes_)
        TransferEach(write, node.tag, node.penalty);

    const std::string_view bytes = content.view();
    Writer{out}(Header{kMagic, bytes.size(), Checksum(bytes)});
    out << bytes;
}

std::unique_ptr<NavGraph> NavGraph::Read(std::istream& in) {
    Header header;
    Reader{in}(header);
    if (!in || header.magic != kMagic || header.size > kLargestGraph)
        return nullptr;
    // The header lies outside the checksum, so its size is held to 256 MiB before this memory is
    // claimed.
    std::string bytes(header.size, '\0');
    if (!in.read(bytes.data(), std::ssize(bytes)) || Checksum(bytes) != header.checksum)
        return nullptr;

    std::istringstream content(std::move(bytes));
    Reader read{content};
    auto graph = std::make_unique<NavGraph>();
    NavTiles data;
    TransferShape(read, graph->settings_, data);
    if (!content || !graph->backend_->Load(std::move(data)))
        return nullptr;
    // The number of nodes is not stored. It follows from the polygons still flagged as kept, so
    // the nodes must be listed before their tags and penalties can be read back in the same order.
    graph->ListNodes();
    for (NavNode& node : graph->nodes_)
        TransferEach(read, node.tag, node.penalty);
    return content ? std::move(graph) : nullptr;
}

} // namespace Drevolt
