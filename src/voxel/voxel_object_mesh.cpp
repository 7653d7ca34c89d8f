// Keeps the mesh and the collider in step with the grid.
#include <fmt/format.h>

#include "voxel/voxel_model_manager.h"

namespace Brikkel {
namespace {

constexpr int kDistantMeshFrom = 24;      ///< cells along its longest side: what is smaller keeps one mesh
constexpr float kDistantMeshRange = 120;  ///< m, beyond which a cell of the coarse mesh is about a pixel
constexpr float kDistantMeshAfter = 3000; ///< strength of hits: half a grenade, or a hundred bullets

} // namespace

void VoxelObject::OnEnable() {
    if (queueRoutine_.IsRunning() || recalculationI.IsRunning())
        return;
    // Deactivation ends every routine, perhaps half way through a hit.
    AbandonHits();
    if (meshIsStale_)
        StartRemesh(false);
}

void VoxelObject::StartRemesh(bool forceSafe) {
    meshIsStale_ = true;
    recalculationI.Stop();
    recalculationI = StartRoutine(CreateVoxelMesh(forceSafe));
}

/// `forceSafe` marks the first mesh, which all objects of one model share.
Routine VoxelObject::CreateVoxelMesh(bool forceSafe) {
    if (VoxelModelManager* manager = VoxelModelManager::Instance; manager && forceSafe) {
        const auto cached = manager->voxelMeshDictionary.find(ModelKey());
        if (cached != manager->voxelMeshDictionary.end()) {
            VoxelMesh& shared = cached->second;
            if (createCollider && !shared.collision)
                shared.collision = CollisionMesh::Build(*shared.mesh);
            meshIsStale_ = false;
            ApplyMesh(shared);
            co_return;
        }
    }
    StartBuilder(forceSafe);
    for (int frames = 0; frames < loadingTime && RunningBuilder() && !RunningBuilder()->IsCompleted(); ++frames)
        co_await NextFrame();
    if (RunningBuilder())
        TakeBuiltMesh(forceSafe);
}

VoxelMeshBuilder* VoxelObject::RunningBuilder() const {
    if (builder)
        return builder.get();
    if (safeBuilder)
        return safeBuilder.get();
    return parallelBuilder.get();
}

void VoxelObject::DropBuilder(bool keepCells) {
    if (VoxelMeshBuilder* running = RunningBuilder(); running && keepCells)
        keptCells_.cells = running->TakeCells();
    builder.reset();
    safeBuilder.reset();
    parallelBuilder.reset();
}

void VoxelObject::StartBuilder(bool forceSafe) {
    MeshOptions options{.parallel = scheduleParallel, .glowingColors = glowingColors};
    // From afar a bullet hole is less than a pixel: the coarse mesh follows only hits that add up to a breach.
    options.distant = std::max({data.Size.x, data.Size.y, data.Size.z}) >= kDistantMeshFrom &&
                      (!distantFiler || !distantFiler->mesh || strengthSinceDistantMesh_ >= kDistantMeshAfter);
    // An object that is only preloaded prepares the shape for those that come after it.
    if (createCollider || startWithPhysics || isPreloadOnly)
        options.collision = useConvexCollider || activeRb ? MeshForm::Convex : MeshForm::Triangles;
    DropBuilder(true); // the one before may still be at work: the cells come back from it
    if (forceSafe || generationType == GenerationType::Safe) {
        options.useUvData = useUVData;
        options.optimizeMesh = optimizeMesh;
        safeBuilder = std::make_unique<MeshBuilderSafe>();
    } else if (generationType == GenerationType::Normal) {
        builder = std::make_unique<MeshBuilder>();
    } else {
        parallelBuilder = std::make_unique<MeshBuilderParallel>();
    }
    RunningBuilder()->meshIndexes = arrayLength;
    RunningBuilder()->StartMeshDrawing(keptCells_, data, std::move(options));
}

void VoxelObject::TakeBuiltMesh(bool forceSafe) {
    VoxelMesh built = RunningBuilder()->GetVoxelObject();
    DropBuilder(!forceSafe); // most buildings are never hit: those keep no cells, and read them at their first hit
    if (!built.mesh)
        return; // the failure is logged, and the old mesh is better than none
    if (forceSafe)
        built = VoxelModelManager::Cached(&VoxelModelManager::voxelMeshDictionary, ModelKey(), [&] { return built; });
    meshIsStale_ = destructionCount > 0;
    ApplyMesh(built);
}

void VoxelObject::ApplyMesh(const VoxelMesh& built) {
    const bool empty = built.IsEmpty();
    if (!empty) {
        meshFiler->mesh = built.mesh;
        if (built.distant) {
            ShowDistantMesh(built.distant);
            strengthSinceDistantMesh_ = 0;
        }
        ProcessPivot();
        if (MeshCollider* collider = Grid().Get<MeshCollider>())
            collider->SetMesh(built.collision);
        createFinish = true;
        const Mesh& mesh = *built.mesh;
        Trace(fmt::format("Finished Building Mesh: verts {}, triangles {}, uvs {}, color {}", mesh.positions.size(),
                          mesh.indices.size(), mesh.uvs.size(), mesh.colors.size()));
    }
    ShowWaitingDebris(); // that of the last hit too, or it would stay hidden for ever
    if (empty)
        BecomeEmpty();
}

void VoxelObject::ShowDistantMesh(std::shared_ptr<Mesh> distant) {
    if (!distant && !distantFiler)
        return;
    if (!distantFiler) {
        // Its shadow stays the fine mesh's, which the shadow map draws at any distance.
        Object& far = Grid().AddChild("Distant");
        far.SetLayer(Grid().Layer());
        distantFiler = far.Add<MeshRenderer>(nullptr, meshFiler->materials.empty() ? nullptr : meshFiler->materials[0]);
        distantFiler->shadows = ShadowMode::Off;
        distantFiler->range = {kDistantMeshRange, INFINITY};
        distantFiler->SetEnabled(meshFiler->IsEnabled()); // a model that is only preloaded shows neither
    }
    meshFiler->range = {0, distant ? kDistantMeshRange : INFINITY};
    distantFiler->mesh = std::move(distant);
}

void VoxelObject::BecomeEmpty() {
    onFullyDestructed.Emit();
    ForceJobDispose();
    if (destroyWhenFullyDestroyed) {
        Self().Destroy();
        return;
    }
    destructible = false;
    meshFiler->mesh = nullptr;
    ShowDistantMesh(nullptr);
    if (MeshCollider* collider = Grid().Get<MeshCollider>())
        collider->SetMesh(nullptr);
}

void VoxelObject::ProcessPivot() {
    if (std::exchange(pivotSet, true) || pivotType == PivotType::Standard)
        return;
    const Bounds& bounds = meshFiler->mesh->bounds;
    Grid().SetLocalPosition(-(Grid().LocalRotation() * (pivotType == PivotType::Min ? bounds.min : bounds.Center())));
}

void VoxelObject::ShowWaitingDebris() {
    for (const auto& [body, impulse] : std::exchange(activateOnRecalculation, {})) {
        if (!body)
            continue;
        if (VoxelStruct* piece = body->Get<VoxelStruct>())
            piece->holeIsShown = true;
        body->Self().SetActive(true);
        Launch(*body, impulse);
    }
}

void VoxelObject::QuitRecalculation() {
    if (!recalculationI.IsRunning())
        return;
    recalculationI.Stop();
    ForceJobDispose();
}

void VoxelObject::ForceJobDispose() {
    DropBuilder(true);
    fragmentBuilder.reset();
    if (collapseBuilder)
        collapseBuilder->Dispose();
}

} // namespace Brikkel
