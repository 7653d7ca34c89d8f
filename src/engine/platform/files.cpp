/*
 * Writes bytes to a draft beside the target and renames it over the target once the disk has them,
 * so a reader finds the old content or the new. Failures are worded from errno. The digest
 * function shares no state with this and throws when it fails.
 */
#include "engine/platform/files.h"

#include <array>
#include <cerrno>
#include <cstdlib>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Drevolt {
namespace {

// Set explicitly, because mkstemp lets the owner alone read the draft.
constexpr mode_t kReadableByAll = 0644;
constexpr std::size_t kMd5Bytes = 16;

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        // A write may take only part: with 4 of 10 bytes taken, the other 6 go next. An
        // interrupted one is repeated whole.
        bytes.remove_prefix(written < 0 ? 0 : written);
    }
    return true;
}

std::string LastFailure(const std::filesystem::path& path) {
    return fmt::format("Cannot write {}: {}", path.string(), std::generic_category().message(errno));
}

} // namespace

std::string WriteFileWhole(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code reportedBelow;
    std::filesystem::create_directories(path.parent_path(), reportedBelow);
    // In the target's folder, as a rename cannot cross file systems.
    std::string draft = path.string() + ".XXXXXX";
    const int file = mkstemp(draft.data());
    if (file < 0)
        return LastFailure(path);

    const bool done = fchmod(file, kReadableByAll) == 0 && WriteAll(file, bytes) && fsync(file) == 0 &&
                      rename(draft.c_str(), path.c_str()) == 0;
    // Worded before close and unlink, which may change errno.
    const std::string failure = done ? "" : LastFailure(path);
    close(file);
    if (!done)
        unlink(draft.c_str());
    return failure;
}

std::string Md5(std::string_view bytes) {
    std::array<unsigned char, kMd5Bytes> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("This system's crypto library offers no MD5");
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace Drevolt
