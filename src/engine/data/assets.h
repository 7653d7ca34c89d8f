// The files that ship with the game: the sources in assets/, and what the build bakes from them. Safe from any thread.
#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data.h"

namespace Drevolt {

/// The whole of a regular file; none when there is no such file or it cannot be read. A file of more than `most` bytes
/// throws `AssetError` unread, however it grows while it is read. Running out of memory throws `std::bad_alloc`, so
/// that it is never taken for a short file.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t most = std::numeric_limits<std::size_t>::max());

namespace Assets {

/// Both folders lie beside the program.
std::filesystem::path Path(std::string_view relative);
std::filesystem::path BakedPath(std::string_view relative);

bool Exists(std::string_view relative);
std::string Text(std::string_view relative); ///< throws `AssetError` when the file is missing
Data Json(std::string_view relative);        ///< parsed once for each run of the program
/// The files of a folder with this extension (".json"), sorted, as paths relative to assets/.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

} // namespace Assets
} // namespace Drevolt
