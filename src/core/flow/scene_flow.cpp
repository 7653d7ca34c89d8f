/*
 * Loads the next scene in the background with its activation held back, and sees that a live unit
 * registry exists where one is needed. Loading takes its target from SystemCore, follows the
 * progress frame by frame, and lets the scene in only after the bar has run to its end.
 */
#include "core/flow/scene_flow.h"

#include <fmt/format.h>

#include "combat/weapons/weapon_catalogues.h"
#include "core/flow/system_core.h"
#include "core/match/unit_manager.h"
#include "engine/platform/device.h"
#include "engine/scene/tween.h"

namespace Drevolt {
namespace {

void ShowHealthNotice(Object& notice) {
    if (Device::IsChinese())
        notice.SetActive(true);
}

} // namespace

void OnSDKInitDone::OnEnable() { ShowHealthNotice(*healthImg); }

void OnSDKInitDone::OnStart() {
    loadSceneAsyncOperation = Scenes::LoadAsync(Scenes::Active().index + 1);
    loadSceneAsyncOperation->allowActivation = false;
}

void Loading::OnEnable() { ShowHealthNotice(*healthImg); }

void Loading::OnStart() {
    Time::SetScale(1);
    Mixer::SetLevel(MixerGroup::Music, 0);
    BGMManager::ResumeMusic();
    if (SystemCore::instance && !SystemCore::instance->needLoadSceneName.empty())
        asyncOperation = Scenes::LoadAsync(SystemCore::instance->needLoadSceneName);
    if (asyncOperation)
        asyncOperation->allowActivation = false;
}

// The bar follows the load up to kReady, then Finish takes over exactly once, since isDone is
// exchanged as it is tested. Without a load the bar is left alone.
void Loading::OnFrame() {
    if (asyncOperation && asyncOperation->progress < SceneLoad::kReady)
        slider->SetValue(asyncOperation->progress);
    else if (asyncOperation && !std::exchange(isDone, true))
        Finish();
    // Read from the slider, not from the load, so the text also follows the last run: 0.5 shows as
    // "50.00%".
    loadingText->SetText(fmt::format("{:.2f}%", slider->Value() * 100));
}

void Loading::Finish() {
    constexpr float kLastRun = 0.25f; ///< s
    // SystemCore needs no check here: OnStart makes a load only when it exists.
    if (SystemCore::instance->needLoadSceneName == kMenuScene && WeaponCatalogues::instance)
        WeaponCatalogues::instance->WeaponAssetsUnload();
    Tween::To(this, slider->Value(), 1.0f, kLastRun, [this](float value) {
        slider->SetValue(value);
    }).OnComplete([this] { asyncOperation->allowActivation = true; });
}

void Scheduler::OnCreate() {
    if (UnitManager::instance)
        UnitManager::instance->Self().Destroy();
    asset.Instantiate();
}

void SceneTestAssistant::OnCreate() {
    if (!SystemCore::instance)
        InstantiateManagers();
}

void SceneTestAssistant::InstantiateManagers() {
    const UnitManager& registry = *Templates::Get(kManagersTemplate).Instantiate().Get<UnitManager>();
    // One empty slot for each place of both quorums and one more: 8 and 8 give 17. Readers of the
    // list must expect null.
    UnitManager::instance->AllUnitForRank.assign(registry.QuorumA + registry.QuorumB + 1, nullptr);
}

} // namespace Drevolt
