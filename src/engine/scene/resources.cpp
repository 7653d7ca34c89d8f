/*
 * Keeps, for each type, a map from path to shared pointer, which `Load` fills through the loaders
 * given to `Provide` and `UnloadUnused` thins out.
 */
#include "engine/scene/resources.h"

#include <map>

#include "engine/scene/jobs.h"
#include "engine/scene/world.h"

namespace Drevolt::Resources {
namespace {

struct Shelf {
    std::map<std::string, std::shared_ptr<void>, std::less<>> byPath;
    std::vector<std::pair<std::string, Detail::Loader>> loadersByPrefix;
};

struct Store : Service {
    std::map<std::type_index, Shelf> byType;
};

} // namespace

// The reference stays valid while other paths are added, since map nodes do not move; a loader may
// thus load further resources while `Load` holds its slot.
std::shared_ptr<void>& Detail::Slot(std::type_index type, std::string_view path) {
    auto& byPath = GetService<Store>().byType[type].byPath;
    const auto found = byPath.find(path);
    return found != byPath.end() ? found->second : byPath[std::string(path)];
}

void Detail::Provide(std::type_index type, std::string prefix, Loader load) {
    GetService<Store>().byType[type].loadersByPrefix.emplace_back(std::move(prefix), std::move(load));
}

std::shared_ptr<void> Detail::Load(std::type_index type, std::string_view path) {
    std::shared_ptr<void>& slot = Slot(type, path);
    // The first loader to give non-null wins: for prefix "ui/", path "ui/icon" arrives as "icon".
    // A null result is not remembered, so the next call tries again.
    for (const auto& [prefix, load] : GetService<Store>().byType[type].loadersByPrefix)
        if (!slot && path.starts_with(prefix))
            slot = load(std::string(path.substr(prefix.size())));
    return slot;
}

void Detail::NextFrame(Owner owner, std::function<void()> call) {
    MainThread::Post([owner, call = std::move(call)] {
        if (owner)
            call();
    });
}

void UnloadUnused() {
    // A count of 1 is the map's own share; 0 is an empty slot.
    for (auto& [type, shelf] : GetService<Store>().byType)
        std::erase_if(shelf.byPath, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

} // namespace Drevolt::Resources
