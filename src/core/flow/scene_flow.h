// The components that lead from one scene into the next.
#pragma once

#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"

namespace Drevolt {

/// Of the boot scene: loads the menu and holds it back until the voxel model manager lets it in.
class OnSDKInitDone : public Component {
public:
    Ref<Object> healthImg; ///< the health notice, for Chinese systems
    std::shared_ptr<SceneLoad> loadSceneAsyncOperation;

    static void GotoScene() { Scenes::Load(Scenes::Active().index + 1); }

private:
    void OnEnable() override;
    void OnStart() override;
};

/// The loading screen: brings in `SystemCore::needLoadSceneName` behind a progress bar.
class Loading : public Component {
public:
    Ref<Slider> slider;
    Ref<Label> loadingText;
    Ref<Object> healthImg;
    std::shared_ptr<SceneLoad> asyncOperation;
    bool isDone = false; ///< the bar is on its last run to full

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void Finish();
};

/// Replaces the live unit registry with a fresh one. A scene that the menu configures must not have one.
class Scheduler : public Component {
public:
    Template asset;

private:
    void OnCreate() override;
};

/// Lets a map be started on its own, without the boot scene and the menu.
class SceneTestAssistant : public Component {
public:
    static constexpr const char* kManagersTemplate = "_Managers";

    static void InstantiateManagers();

private:
    void OnCreate() override;
};

} // namespace Drevolt
