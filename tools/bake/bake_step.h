// A step of the bake: something that the build makes from sources, and makes again only when they change.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Drevolt {

struct BakeStep {
    std::string name; ///< also its folder under baked/, which is the step's alone and is emptied before it runs
    /// Files and folders, from the project's root. List the code that shapes the output as well as the data.
    std::vector<std::string> inputs;
    /// Fills the folder, or throws. There is no world; a step that needs one makes it.
    std::function<void(const std::filesystem::path& folder)> bake;
};

/// False when the step had nothing to do.
bool RunBakeStep(const BakeStep& step, const std::filesystem::path& project, const std::filesystem::path& baked);

/// Throws when the file cannot be written.
void WriteBakedFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace Drevolt
