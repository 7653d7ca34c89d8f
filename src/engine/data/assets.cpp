/*
 * Finds the files that lie beside the program and reads them whole. Text and Json rest on
 * ReadFile, which reports an unreadable file as an empty optional; Text turns that into an
 * AssetError that names the asset. Json keeps its parsed documents in a map, so a file changed on
 * disk later is not read again.
 */
#include "engine/data/assets.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Drevolt {
namespace fs = std::filesystem;
namespace {

// The link leads to the running executable, so the assets are found whatever the working directory
// is.
const fs::path& ProgramFolder() {
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& path, std::size_t most) {
    // Opening a pipe would wait for a writer that may never come, so nothing but a regular file is opened.
    std::error_code ignored;
    if (!fs::is_regular_file(path, ignored))
        return std::nullopt;
    // The path may have become a pipe since the check above: O_NONBLOCK keeps the open from
    // waiting, and the fstat below then turns it away.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0 && errno == ENOMEM)
        throw std::bad_alloc();
    if (file < 0)
        return std::nullopt;
    const struct Closer {
        int file;
        ~Closer() { close(file); }
    } closer{file};
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const auto tooLarge = [&] {
        return AssetError(fmt::format("{}: has more than the {} bytes allowed", path.string(), most));
    };
    if (std::uintmax_t(status.st_size) > most)
        throw tooLarge();

    // The size is where reading starts, not where it ends: the file may have grown since, or still grow.
    std::string bytes(std::size_t(status.st_size), '\0');
    for (std::size_t got = 0;;) {
        char more[4096];
        const bool full = got == bytes.size();
        // Once the string is full, reads go to a side buffer, and a read of zero bytes proves the
        // end. With a size of 10, a limit of 12 and a file grown to 15, the first read gets 10,
        // the next 5, and 15 > 12 throws.
        const ssize_t read = full ? ::read(file, more, sizeof more) : ::read(file, &bytes[got], bytes.size() - got);
        if (read == 0) {
            // Cuts off the zeros left over when the file has shrunk since fstat.
            bytes.resize(got);
            return bytes;
        }
        if (read < 0 && errno == ENOMEM)
            throw std::bad_alloc();
        if (read < 0 && errno != EINTR)
            return std::nullopt;
        if (read < 0)
            continue;
        if (full && got + std::size_t(read) > most)
            throw tooLarge();
        if (full)
            bytes.append(more, std::size_t(read));
        got += std::size_t(read);
    }
}

fs::path Assets::Path(std::string_view relative) { return ProgramFolder() / "assets" / relative; }
fs::path Assets::BakedPath(std::string_view relative) { return ProgramFolder() / "baked" / relative; }
bool Assets::Exists(std::string_view relative) { return fs::exists(Path(relative)); }

std::string Assets::Text(std::string_view relative) {
    if (auto text = ReadFile(Path(relative)))
        return *std::move(text);
    throw AssetError(fmt::format("assets/{}: cannot be read", relative));
}

Data Assets::Json(std::string_view relative) {
    static std::mutex mutex;
    static std::map<std::string, Data, std::less<>> parsed;
    // Held through the parse, so two threads that ask for one file parse it once. A parse that
    // throws stores nothing, and the next call tries again.
    const std::scoped_lock lock(mutex);
    if (const auto found = parsed.find(relative); found != parsed.end())
        return found->second;
    return parsed.emplace(relative, Data::Parse(Text(relative), fmt::format("assets/{}", relative))).first->second;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> files;
    std::error_code noSuchFolder;
    for (const auto& entry : fs::directory_iterator(Path(folder), noSuchFolder))
        if (entry.path().extension() == extension)
            files.push_back(fs::path(folder) / entry.path().filename());
    std::ranges::sort(files);
    return files;
}

} // namespace Drevolt
