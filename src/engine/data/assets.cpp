#include "engine/data/assets.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <fmt/format.h>

namespace Drevolt {
namespace fs = std::filesystem;
namespace {

const fs::path& ProgramFolder() {
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    // Checked before opening, since opening a pipe waits for a writer that may never come.
    std::error_code ignored;
    if (!fs::is_regular_file(path, ignored))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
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
