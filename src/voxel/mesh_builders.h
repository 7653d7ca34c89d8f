// Turns a grid into a mesh and a collision shape on a worker thread. The three builders give the same faces, and
// differ in how they split the sweep.
#pragma once

#include <memory>
#include <optional>

#include "engine/physics/collision_mesh.h"
#include "engine/scene/jobs.h"
#include "voxel/greedy_sweep.h"

namespace Brikkel {

/// One work item for each axis.
struct VoxelRenderJob {
    static Quads Run(const VoxelData& chunk, bool parallel);

    int ItemCount() const { return 3; }
    void Execute(int index, Quads& quads) const { blocks.SweepAxis(index, quads); }

    MeshingCells blocks;
};

/// One work item for each slice.
struct VoxelRenderJobParallel {
    static Quads Run(const VoxelData& chunk, bool parallel);

    int ItemCount() const;
    void Execute(int index, Quads& quads) const;

    MeshingCells blocks;
};

/// All in one go.
struct VoxelRenderJobSafe {
    static Quads Run(const VoxelData& chunk, bool parallel = false);

    void Execute(Quads& quads) const;

    MeshingCells blocks;
};

struct MeshOptions {
    bool parallel = false; ///< spread the work items over the workers
    bool useUvData = true;
    bool optimizeMesh = false; ///< faces share the vertices that they agree on
    std::vector<PackedColor> glowingColors;
    std::optional<MeshForm> collision; ///< the form to prepare; none for no collision shape
    bool distant = false;              ///< also a mesh of half the detail, to be seen from afar
};

struct VoxelMesh {
    std::shared_ptr<Mesh> mesh; ///< null after a failure
    std::shared_ptr<const CollisionMesh> collision;
    std::shared_ptr<Mesh> distant; ///< cells twice the size, in the same place; with the same bounds as `mesh`

    bool IsEmpty() const { return !mesh || mesh->indices.empty(); }
};

VoxelMesh BuildMesh(const Quads& quads, const MeshOptions& options);
/// Each cell of the result stands for two by two by two of the grid: solid where half of them are, in their most
/// common colour.
VoxelData HalfDetail(const VoxelData& grid);

/// Good for one mesh. It works on a copy of the grid, so the owner's may change meanwhile.
class VoxelMeshBuilder {
public:
    virtual ~VoxelMeshBuilder() = default;

    void StartMeshDrawing(const VoxelData& chunk, MeshOptions options = {});
    bool IsCompleted() { return handle.IsDone(); }
    VoxelMesh GetVoxelObject(); ///< waits for the job
    void Dispose();             ///< waits too; may be called at any time, and again

protected:
    using GreedyJob = Quads (*)(const VoxelData&, bool parallel);
    explicit VoxelMeshBuilder(GreedyJob job) : greedyJob(job) {}

private:
    GreedyJob greedyJob;
    VoxelData chunk_;
    VoxelMesh result_;
    Job handle;
};

struct MeshBuilder final : VoxelMeshBuilder {
    MeshBuilder() : VoxelMeshBuilder(VoxelRenderJob::Run) {}
};

struct MeshBuilderParallel final : VoxelMeshBuilder {
    MeshBuilderParallel() : VoxelMeshBuilder(VoxelRenderJobParallel::Run) {}
};

struct MeshBuilderSafe final : VoxelMeshBuilder {
    MeshBuilderSafe() : VoxelMeshBuilder(VoxelRenderJobSafe::Run) {}
};

} // namespace Brikkel
