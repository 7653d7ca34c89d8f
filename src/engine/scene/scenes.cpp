/*
 * Keeps the scenes in the order they were added and at most one pending switch. `LoadAsync`
 * records a request, `SceneList::Run` works through its warm-ups, one for each Requests phase, and
 * `SwitchIfDue` replaces the scene at the end of a frame once the load is ready and may activate.
 * Caller and list share the same `SceneLoad`, so clearing `allowActivation` on the returned
 * pointer holds the switch back.
 */
#include "engine/scene/scenes.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/scene/scene_tree.h"

namespace Drevolt::Scenes {
namespace {

struct Entry {
    std::string name;
    Step build;
    std::vector<Step> warmUps;
};

struct SceneList : Service {
    std::vector<Entry> entries;
    SceneInfo active;
    Signal<const SceneInfo&> loaded;
    std::shared_ptr<SceneLoad> pending;
    int pendingIndex = -1;
    std::size_t warmUpsDone = 0;

    void Run(Phase phase) override {
        if (phase != Phase::Requests || !pending || pending->progress >= SceneLoad::kReady)
            return;
        const std::vector<Step>& warmUps = entries[pendingIndex].warmUps;
        if (warmUpsDone < warmUps.size())
            warmUps[warmUpsDone++]();
        const bool ready = warmUpsDone == warmUps.size();
        // Three warm-ups give 0.3, 0.6 and 0.9. With none, `ready` is true at once, which also
        // avoids dividing zero by zero.
        pending->progress = SceneLoad::kReady * (ready ? 1 : float(warmUpsDone) / float(warmUps.size()));
    }
};

SceneList& List() { return GetService<SceneList>(); }

// At `kReady`, `Run` no longer touches the load, so its warm-ups are skipped and the next
// `SwitchIfDue` takes it.
void LoadAtOnce(const std::shared_ptr<SceneLoad>& load) {
    if (load)
        load->progress = SceneLoad::kReady;
}

} // namespace

void Add(std::string name, Step build, std::vector<Step> warmUps) {
    List().entries.push_back({std::move(name), std::move(build), std::move(warmUps)});
}

int IndexOf(std::string_view name) {
    const auto& entries = List().entries;
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? -1 : int(found - entries.begin());
}

const SceneInfo& Active() { return List().active; }
Signal<const SceneInfo&>& Loaded() { return List().loaded; }

void Load(std::string_view name) { LoadAtOnce(LoadAsync(name)); }
void Load(int index) { LoadAtOnce(LoadAsync(index)); }

std::shared_ptr<SceneLoad> LoadAsync(std::string_view name) {
    if (const int index = IndexOf(name); index >= 0)
        return LoadAsync(index);
    Log::Error(fmt::format("There is no scene \"{}\"", name));
    return nullptr;
}

std::shared_ptr<SceneLoad> LoadAsync(int index) {
    SceneList& list = List();
    if (index < 0 || index >= int(list.entries.size())) {
        Log::Error(fmt::format("There is no scene {}", index));
        return nullptr;
    }
    list.pendingIndex = index;
    list.warmUpsDone = 0;
    return list.pending = std::make_shared<SceneLoad>();
}

void SwitchIfDue() {
    SceneList& list = List();
    if (!list.pending || list.pending->progress < SceneLoad::kReady || !list.pending->allowActivation)
        return;
    // Cleared before anything is built: a build step or listener that asks for another scene then
    // leaves a new request for a later frame. `index` is copied because such a request overwrites
    // `pendingIndex`.
    std::exchange(list.pending, nullptr)->progress = 1;
    const int index = list.pendingIndex;
    SceneTree& tree = GetService<SceneTree>();
    tree.DestroyScene();
    list.active = {list.entries[index].name, index};
    tree.BuildScene(list.entries[index].build);
    tree.DestroyDoomed(); // what a new object has replaced must not hear of the load
    list.loaded.Emit(list.active);
}

} // namespace Drevolt::Scenes
