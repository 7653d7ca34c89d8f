/*
 * Runs a bake step only when its stamp differs from a hash of the input contents and the output
 * names and sizes. The old stamp is removed before the outputs are touched, and the new one is
 * written last, because it covers outputs that must exist by then. A step that throws leaves no
 * stamp, so the next run bakes again.
 */
#include "bake/bake_step.h"

#include <algorithm>
#include <fstream>

#include "engine/data/assets.h"
#include "engine/platform/files.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesAt(const fs::path& path) {
    if (!fs::is_directory(path))
        return {path};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // The order of a directory listing is unspecified and would otherwise change the hash.
    std::ranges::sort(files);
    return files;
}

/// Covers the outputs' names and sizes too, so that one that went missing is made again.
std::string Fingerprint(const BakeStep& step, const fs::path& project, const fs::path& folder) {
    std::string listing;
    for (const std::string& input : step.inputs) {
        for (const fs::path& file : FilesAt(project / input)) {
            const std::optional<std::string> bytes = ReadFile(file);
            if (!bytes)
                throw AssetError(file.string() + ": cannot be read");
            // Relative paths keep the hash the same when the project is moved.
            listing += file.lexically_relative(project).string() + ' ' + Md5(*bytes) + '\n';
        }
    }
    for (const fs::path& file : FilesAt(folder))
        listing += file.lexically_relative(folder).string() + ' ' + std::to_string(fs::file_size(file)) + '\n';
    return Md5(listing);
}

} // namespace

bool RunBakeStep(const BakeStep& step, const fs::path& project, const fs::path& baked) {
    const fs::path folder = baked / step.name;
    const fs::path stamp = baked / (step.name + ".hash");
    // The folder is checked first, because for a missing one FilesAt returns the path itself and
    // file_size throws. A missing stamp equals no hash.
    if (fs::is_directory(folder) && ReadFile(stamp) == Fingerprint(step, project, folder))
        return false;

    fs::remove(stamp); // an interrupted bake must not pass for a finished one
    fs::remove_all(folder);
    fs::create_directories(folder);
    step.bake(folder);
    WriteBakedFile(stamp, Fingerprint(step, project, folder));
    return true;
}

void WriteBakedFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // The flush brings a failed write to light here, since the stream's destructor reports
    // nothing.
    if (!(file << bytes << std::flush))
        throw std::runtime_error(path.string() + ": cannot be written");
}

} // namespace Drevolt
