// Keeps what voxel objects share from scene to scene: files, grids, first meshes, fragments and their pools. In the
// boot scene it builds its listed objects behind the loading bar, and then lets the next scene in.
#pragma once

#include <unordered_map>

#include "engine/render/effects/particles.h"
#include "engine/scene/scenes.h"
#include "voxel/debris.h"
#include "voxel/voxel_object.h"

namespace Drevolt {

class Label;
class OnSDKInitDone;
class Slider;

class VoxelModelManager : public Component {
public:
    template <class T> using Cache = std::unordered_map<std::string, T>;
    template <class T> using SharedCache = Cache<std::shared_ptr<const T>>;

    static inline Ref<VoxelModelManager> Instance;

    /// The entry of one of the caches, which `make` gives the first time; and every time, when there is no manager.
    template <class T> static T Cached(Cache<T> VoxelModelManager::*cache, const std::string& key, auto make) {
        if (!Instance)
            return make();
        Cache<T>& entries = Instance.Get()->*cache;
        const auto found = entries.find(key);
        return found != entries.end() ? found->second : entries.emplace(key, make()).first->second;
    }

    // By the file's path.
    SharedCache<Brikkel::VoxFile> iVoxFileDictionary; ///< null for a damaged file
    SharedCache<std::string> processFragmentsTextStrDictionary;
    SharedCache<std::vector<std::string>> processFragmentsTextStrSplitDictionary;
    // By `VoxelObject::ModelKey`.
    SharedCache<Brikkel::VoxelData> voxelDataDictionary;
    Cache<Brikkel::VoxelMesh> voxelMeshDictionary;
    // By the fragment file's path and the fragment's number.
    SharedCache<std::vector<int>> currFragDictionary;
    SharedCache<std::vector<Brikkel::ListedVoxel>> fragmentArrayDictionary;
    Cache<Vec3> fragmentCubeLocalPosDictionary;
    Cache<Brikkel::VoxelMesh> voxelFragmentMeshDictionary;
    // By `VoxelObject::PoolKey`.
    Cache<Ref<Brikkel::VoxelFragment>> voxelFragmentPreloadDictionary;
    Cache<Refs<Brikkel::VoxelFragment>> voxelFragmentPool;

    Refs<ParticleSystem> particleSystemPool; ///< nothing returns to it: dust ends by itself
    Template cubeParticle;
    Refs<Brikkel::VoxelObject> VoxelObjects; ///< inactive until their turn in the pre-build
    Ref<Brikkel::VoxelFragment> returnObj;   ///< the last one handed out
    bool allProcessFragmentsDone = false;

    // The boot scene's; a map that is started on its own has none.
    Ref<Slider> slider;
    Ref<Label> sliderText;
    Ref<OnSDKInitDone> onSDKInitDone;

    void AddNewFxInPool(Brikkel::VoxelFragment& fragment);
    /// Inactive. Null when no preloaded fragment has this key.
    Brikkel::VoxelFragment* GetFxInPool(const std::string& key);
    ParticleSystem* GetParticleSystemInPool();
    void GenerateAllProcessFragments(Slider& bar, Label& text, std::shared_ptr<SceneLoad> asyncOperation);
    void CleanAll();

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(PreBuild()); }
    Routine PreBuild();
    Routine ProcessAllFragments(Ref<Slider> bar, Ref<Label> text, std::shared_ptr<SceneLoad> load);
};

} // namespace Drevolt
