// Writing files safely, and naming them by their content.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Drevolt {

/// Replaces the file whole or not at all, making its folder if need be. Returns what went wrong; empty on success.
[[nodiscard]] std::string WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

/// 32 lower-case hexadecimal digits. For names and change detection, not for security.
std::string Md5(std::string_view bytes);

} // namespace Drevolt
