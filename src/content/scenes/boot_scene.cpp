/*
 * Builds the boot scene and the loading scene around the same splash, and hands its bar,
 * percentage and health notice to the components that drive them.
 */
#include "content/scenes/scenes.h"
#include "content/scenes/splash.h"
#include "content/voxel/buildings.h"
#include "core/flow/scene_flow.h"
#include "services/ad_coordinator.h"
#include "services/leader_boards.h"
#include "voxel/voxel_model_manager.h"

namespace Drevolt {

void BuildBootScene() {
    Templates::Get(SceneTestAssistant::kManagersTemplate).Instantiate();
    Object::Create("Ads").Add<AdCoordinator>();
    Object& boards = Object::Create("LeaderBoards");
    // The leader boards are created just here, so their object has to outlive the boot scene.
    boards.KeepAcrossScenes();
    boards.Add<LeaderBoards>(std::make_shared<LocalSocialService>());
    Object& root = Object::Create("Boot");
    const Splash splash = AddSplash(root);
    auto& boot = root.Add<OnSDKInitDone>();
    boot.healthImg = splash.healthNotice;
    // The splash and the boot component come first because the model manager is given references
    // to both: the first to show progress, the second as its onSDKInitDone.
    VoxelModelManager& models = InstallVoxelManagers();
    models.slider = splash.bar;
    models.sliderText = splash.percentage;
    models.onSDKInitDone = boot;
}

void BuildLoadingScene() {
    Object& root = Object::Create("Loading");
    const Splash splash = AddSplash(root);
    auto& loading = root.Add<Loading>();
    loading.slider = splash.bar;
    loading.loadingText = splash.percentage;
    loading.healthImg = splash.healthNotice;
}

} // namespace Drevolt
