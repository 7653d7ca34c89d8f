/*
 * Activates the listed voxel objects one at a time while a loading bar is drawn, and lends out
 * pooled fragments and particle systems. A second routine works out the fragments of destructible
 * objects ahead of play; both routines end by letting a waiting scene load activate. A pool is
 * asked first, and a new copy is made only when it has nothing left.
 */
#include "voxel/voxel_model_manager.h"

#include <fmt/format.h>

#include "core/flow/scene_flow.h"
#include "engine/platform/texts.h"

namespace Drevolt {
namespace {

using namespace Brikkel;

constexpr float kPause = 0.01f; ///< s between two objects, in which the bar is drawn
// Shares of the bar while fragments are processed.
constexpr float kFragmentShare = 0.757f;
constexpr float kSceneShare = 0.27f;

/// The oldest entry that still exists.
template <class T> T* TakeFirst(Refs<T>& pool) {
    // Entries that are gone are dropped first, so the front one below can be handed out as it is.
    std::erase_if(pool, [](const T* entry) { return !entry; });
    if (pool.empty())
        return nullptr;
    T* first = pool.front();
    pool.erase(pool.begin());
    return first;
}

} // namespace

void VoxelModelManager::OnCreate() {
    // `Cached` goes by this: until it is set, each call makes its value anew and stores nothing.
    Instance = this;
    Self().KeepAcrossScenes();
}

Routine VoxelModelManager::PreBuild() {
    for (std::size_t i = 0; i < VoxelObjects.size(); ++i) {
        co_await WaitRealSeconds(kPause);
        // Shows the objects done before this one: with 4 objects the bar goes 0, 25, 50, 75%.
        if (slider)
            slider->SetValue(float(i) / float(VoxelObjects.size()));
        if (slider && sliderText)
            sliderText->SetText(fmt::format("{:.2f}%", slider->Value() * 100));
        // Checked after the pause, in which the object may have gone.
        if (VoxelObjects[i])
            VoxelObjects[i]->Self().SetActive(true);
    }
    if (onSDKInitDone && !onSDKInitDone->loadSceneAsyncOperation)
        co_await NextFrame(); // with nothing to build, this may start ahead of the load
    if (onSDKInitDone && onSDKInitDone->loadSceneAsyncOperation)
        onSDKInitDone->loadSceneAsyncOperation->allowActivation = true;
}

void VoxelModelManager::AddNewFxInPool(VoxelFragment& fragment) {
    voxelFragmentPool[fragment.key].push_back(fragment);
    fragment.Self().SetActive(false);
    // The manager is kept across scenes, and its children with it, so a pooled fragment outlives
    // the scene it came from and `CleanAll` can find it.
    fragment.Self().SetParent(&Self());
}

VoxelFragment* VoxelModelManager::GetFxInPool(const std::string& key) {
    returnObj = TakeFirst(voxelFragmentPool[key]);
    const auto pattern = voxelFragmentPreloadDictionary.find(key);
    // The preloaded fragment is only a pattern: it is copied and stays in the dictionary.
    if (!returnObj && pattern != voxelFragmentPreloadDictionary.end() && pattern->second)
        returnObj = pattern->second->Copy();
    return returnObj;
}

ParticleSystem* VoxelModelManager::GetParticleSystemInPool() {
    if (ParticleSystem* idle = TakeFirst(particleSystemPool))
        return idle;
    return cubeParticle ? cubeParticle.Instantiate().GetInTree<ParticleSystem>(Search::All) : nullptr;
}

void VoxelModelManager::GenerateAllProcessFragments(Slider& bar, Label& text,
                                                    std::shared_ptr<SceneLoad> asyncOperation) {
    if (!allProcessFragmentsDone)
        StartRoutine(ProcessAllFragments(bar, text, std::move(asyncOperation)));
}

// The bar and the text are held as references that can turn null, since either may go during a
// pause. `load` must not be null, as it is used without a check.
Routine VoxelModelManager::ProcessAllFragments(Ref<Slider> bar, Ref<Label> text, std::shared_ptr<SceneLoad> load) {
    for (std::size_t i = 0; i < VoxelObjects.size(); ++i) {
        VoxelObject* model = VoxelObjects[i];
        if (!model || !model->destructible ||
            model->destructionType != VoxelObject::DestructionType::PreCalculatedFragments)
            continue;
        model->GenerateProcessFragments(model->buildModel);
        co_await WaitRealSeconds(kPause);
        // Without a bar the work still goes on for the remaining objects.
        if (!bar || !text)
            continue;
        // Skipped objects count in `i` too. For the second of 4 objects and a load at 0.9, this is
        // 0.25 * 0.757 + 0.9 * 0.27 = 0.432, shown as 43.2%.
        bar->SetValue(float(i) / float(VoxelObjects.size()) * kFragmentShare + load->progress * kSceneShare);
        text->SetText(fmt::format("{}{:.1f}%", Texts::Get("Menu/Loading"), bar->Value() * 100));
    }
    allProcessFragmentsDone = true;
    load->allowActivation = true;
}

// The pools are emptied before the children are destroyed, so none of them still lists a fragment
// that is going.
void VoxelModelManager::CleanAll() {
    const auto clear = [](auto&... caches) { (caches.clear(), ...); };
    clear(iVoxFileDictionary, processFragmentsTextStrDictionary, processFragmentsTextStrSplitDictionary,
          voxelDataDictionary, voxelMeshDictionary, currFragDictionary, fragmentArrayDictionary,
          fragmentCubeLocalPosDictionary, voxelFragmentMeshDictionary, voxelFragmentPreloadDictionary,
          voxelFragmentPool, particleSystemPool);
    for (Object* child : Self().Children())
        child->Destroy();
}

} // namespace Drevolt
