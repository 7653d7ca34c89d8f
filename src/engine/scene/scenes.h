// The list of scenes, and switching between them. A switch happens at the end of a frame: everything that is not
// persistent is destroyed, the new scene is built, every `OnCreate` runs, then the `Loaded` listeners, then `OnStart`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/signal.h"

namespace Drevolt {

struct SceneInfo {
    std::string name;
    int index = -1;
};

/// A scene on its way in.
struct SceneLoad {
    static constexpr float kReady = 0.9f;

    float progress = 0; ///< rises to `kReady`, stays there while activation is held, and ends at 1
    bool allowActivation = true;
};

namespace Scenes {

using Step = std::function<void()>;

/// Scenes get their index in the order they are added. `warmUps` fill caches that `build` will use; an asynchronous
/// load runs one of them each frame, so that its progress is real.
void Add(std::string name, Step build, std::vector<Step> warmUps = {});
int IndexOf(std::string_view name); ///< -1 when there is no such scene
const SceneInfo& Active();

/// An unknown scene is logged and nothing changes (`LoadAsync` gives null). The latest request wins.
void Load(std::string_view name);
void Load(int index);
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
std::shared_ptr<SceneLoad> LoadAsync(int index);

Signal<const SceneInfo&>& Loaded();

void SwitchIfDue(); ///< for the world

} // namespace Scenes
} // namespace Drevolt
