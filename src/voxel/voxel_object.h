// A destructible voxel model: a building, a wall or a prop. Its mesh and collider are on its first child, whose space
// is the grid's. It does nothing without a `VoxelModelManager`. docs/voxels.md follows a hit from start to end.
#pragma once

#include <deque>

#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "voxel/mesh_builders.h"
#include "voxel/vox_file.h"
#include "voxel/voxel_jobs.h"
#include "voxel/voxel_settings.h"

namespace Brikkel {

class VoxelFragment;

class VoxelObject : public Component, public VoxelSettings {
public:
    static constexpr float kOwnReach = -1; ///< as `overrideMax`: use `maxVoxelDistance`

    bool useVoxFileObj = false;
    bool buildEntire = true; ///< every model of the file, the further ones as siblings; otherwise only `buildModel`
    int buildModel = 0;
    bool notBuildOnStart = false;
    bool isPreloadOnly = false; ///< is not shown; its fragments are the patterns of the pool
    bool createCollider = true;
    int meshObjLayer = 0;
    ShadowMode shadowCastingMode = ShadowMode::TwoSided;
    bool useUVData = false;
    bool optimizeMesh = false;
    bool scheduleParallel = false;
    bool houseDestruction = false;
    Vec3 pivotOffset;
    std::shared_ptr<Mesh> mesh; ///< read by nothing: the mesh shown is on `meshFiler`

    // Set before a hit, to place its dust.
    bool CustomParticlePos = false;
    Vec3 ParticlePos;

    VoxelData data;
    VoxelData dataCopy; ///< as it was built, if it is resettable
    Int3 length;
    glm::ivec4 arrayLength{}; ///< room for quads that a builder could take; the builders grow as they need
    Ref<MeshRenderer> meshFiler;
    Ref<MeshRenderer> distantFiler; ///< half the detail, shown from afar in place of `meshFiler`; large ones only
    Ref<Object> fragmentParent;
    Refs<Object> fragmentsT;   ///< a slot at the lowest corner of each fragment; null for a blank entry
    bool createFinish = false; ///< the first mesh is there
    bool activeRb = false;
    bool needsCollapsing = false;
    int initialVoxelCount = 0;
    float destructionPercentage = 0; ///< 0..1
    int destructionCount = 0;        ///< hits being carried out
    bool DestructionQueue = false;   ///< the queue is being worked off
    PackedColor LastColor{0, 0, 0, 0};

    // Building.
    /// Reads the file for this object alone, past the cache of files.
    void Build();
    /// Does at once whatever is left of the first build, waiting for the mesh if it must.
    void CompleteBuild();
    void DrawVoxelFile(const VoxFile& source);
    void DrawVoxelFile(const VoxFileObj& source);
    /// `callback` gets null when the file cannot be had.
    static Routine LoadAsset(std::string assetPath, std::function<void(std::shared_ptr<const VoxFile>)> callback);
    void QuitRecalculation();
    void ForceJobDispose();

    // Hits. They are queued, and carried out one at a time.
    void AddDestruction(float strength, Vec3 point, Vec3 normal, float overrideMax = kOwnReach);
    void OnVoxelCollision(const Contact& collision, float _collisionScale);
    bool GetCanNextDestruction() const { return canDestructionNext; }
    void ResetModel(bool removeFragments);
    void Reset(); ///< the five settings records, to their defaults

    // Fragments that are cut beforehand.
    void PrecalculateFragments(int modelIndex);
    void GenerateProcessFragments(int index);
    void ProcessFragments(const std::string& frag, const std::string& key);
    void ProcessFragments(std::span<const std::string> Splited, const std::string& key);
    Routine ProcessWebGLFragments(std::string assetPath, std::function<void(const std::string&)> callback,
                                  std::function<void()> notFoundCallback);
    void LoadFragments(); ///< cuts them now, from spheres
    /// The centre of the next of those spheres, a low corner of what is solid; -1 when nothing is.
    static int GetNext(const VoxelData& temp);

    // The grid.
    int GetVoxelCount() const;
    bool Exists() const;
    int To1D(Vec3 position) const { return VoxToVoxelData::To1D(position, length); }
    static Vec3 To3D(std::int64_t index, int xMax, int yMax);
    Vec3 GetMinV3I(std::span<const int> indices) const { return GetMinV3(ListVoxels(data, indices)); }
    /// `point` is in the grid's space. Both give an index, or -1.
    int GetNearestVoxel(Vec3 point, float maxDistance) const;
    int GetRandomNeighboar(int voxel) const;

    std::string ModelKey() const;
    std::string PoolKey(int fragment) const;
    std::string FragmentFilePath(int modelIndex) const;

private:
    using Indices = std::shared_ptr<const std::vector<int>>;

    struct Hit {
        float strength;
        Vec3 point;
        Vec3 normal;
        float overrideMax;
    };
    /// An inactive body ignores forces, so its push waits with it.
    struct WaitingDebris {
        Ref<RigidBody> body;
        Vec3 impulse;
    };
    struct SlotState {
        Indices voxels;
        bool broken = false;
    };

    void OnStart() override { InitialLoad(); }
    void OnEnable() override;
    void OnDestroy() override { ForceJobDispose(); }

    // voxel_object.cpp
    void InitialLoad();
    std::shared_ptr<const VoxFile> ReadOwnFile() const;
    template <class Model> void DrawModels(const std::vector<Model>& models);
    VoxelObject& AddSibling(int modelIndex);
    void AddModelChild(VoxelObject& owner, int modelIndex) const;
    void BuildModel(const VoxModel& model, int modelIndex);
    void BuildModel(const VoxFileObj::Model& model, int modelIndex);
    void TakeGrid(VoxelData grid);
    bool BreaksIntoFragments() const;
    void FinishModel();
    void MakeModelLoose();
    void ApplyBodySettings(RigidBody& body) const;
    void Trace(std::string_view text) const;
    Object& Grid() const { return meshFiler->Self(); }

    // voxel_object_mesh.cpp
    VoxelMeshBuilder* RunningBuilder() const;
    /// Ends the running builder, if any, and keeps the cells it read when asked to.
    void DropBuilder(bool keepCells);
    void StartRemesh(bool forceSafe);
    Routine CreateVoxelMesh(bool forceSafe);
    void StartBuilder(bool forceSafe);
    void TakeBuiltMesh(bool forceSafe);
    void ApplyMesh(const VoxelMesh& built);
    void BecomeEmpty();
    void ShowDistantMesh(std::shared_ptr<Mesh> distant);
    void ProcessPivot();
    void ShowWaitingDebris();

    // voxel_object_hits.cpp
    void AbandonHits();
    Routine StartDestruction();
    void ComputeCollision(Hit hit);
    Routine CreateDestruction(Hit hit);
    void PlayCrash(const Hit& hit) const;
    void AnnounceHit(const Hit& hit);
    void RemoveDebris();

    // voxel_object_removal.cpp
    Routine RemoveVoxels(Hit hit);
    Routine CutOutFragments(Hit hit);
    Routine BreakOffPooledFragments(Hit hit);
    void BreakOffSlots(const Hit& hit);
    std::vector<int> NearestVoxels(Vec3 point, float maxDistance, int count) const;
    std::vector<ListedVoxel> CutCluster(int first, int size);
    int ClusterSize(const Hit& hit) const;
    void BreakOffPooled(int slot, const Hit& hit);
    void ClearSlot(int slot);
    /// Empties a voxel of `data`, and tells the cells that the builders keep. Every hit goes through here.
    void ClearVoxel(int voxel, bool keepColor = false);
    void SpawnCube(int voxel, const Hit& hit);
    void SpawnCluster(std::vector<ListedVoxel> voxels, const Hit& hit);
    Object& NewDebris(std::string name, Vec3 gridPosition) const;
    void Release(RigidBody& body, const Hit& hit);
    static void Launch(RigidBody& body, Vec3 impulse); ///< from rest
    void ShowPooledDust(const Hit& hit);
    float Reach(const Hit& hit) const;
    float Budget(const Hit& hit) const { return hit.strength * destructionGS->collisionStrength; }
    Vec3 Impulse(const Hit& hit) const { return hit.normal * destructionGS->collisionForce; }
    RigidBody& AddDebrisBody(Object& debris, std::size_t voxels) const;
    float VoxelMass() const { return totalMass / float(data.CellCount()); }
    Quat DebrisRotation() const;

    // voxel_object_fragments.cpp
    void BeginSlots(std::size_t count);
    Object& AddSlot(int slot, Indices voxels, Vec3 corner);
    void PaintForDebugging(std::span<const int> voxels);
    VoxelFragment& MakeFragment(int slot, std::span<const ListedVoxel> voxels, const std::string& key);
    void PrepareHulls();

    std::shared_ptr<const VoxFile> file;
    int modelIndex_ = 0;
    bool oneOfMany_ = false; ///< its file has other models
    bool loaded_ = false;
    bool pivotSet = false;
    bool meshIsStale_ = false;
    float strengthSinceDistantMesh_ = 0; ///< of the hits that the distant mesh does not show yet
    bool canDestructionNext = false;
    std::deque<Hit> destructionAction;
    std::vector<WaitingDebris> activateOnRecalculation;
    std::vector<SlotState> slots_;
    RoutineHandle queueRoutine_;
    RoutineHandle recalculationI;
    // The running mesh builder, of whichever kind; at most one is set.
    std::unique_ptr<MeshBuilder> builder;
    std::unique_ptr<MeshBuilderSafe> safeBuilder;
    std::unique_ptr<MeshBuilderParallel> parallelBuilder;
    KeptCells keptCells_; ///< `data` as the builders see it; forgotten when `data` changes other than by a hit
    std::unique_ptr<FragmentBuilder> fragmentBuilder;
    std::unique_ptr<CollapseBuilder> collapseBuilder;
    Job hullJob_;
};

/// Where a model in memory was imported from, for whoever edits a scene; it does nothing while the game runs.
class VoxFileObjImporter : public Component {};

/// Damages the voxel model that its object runs into.
class VoxelCollider : public Component {
public:
    float collisionScale = 1;  ///< strength for each m/s
    bool onlyDetectRb = false; ///< ignores what has no body

private:
    void OnContact(const Contact& contact) override;
};

} // namespace Brikkel
