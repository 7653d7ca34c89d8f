// Turns a grid into a mesh and a collision shape on a worker thread. The three builders give the same faces, and
// differ in how they split the sweep.
#pragma once

#include <memory>
#include <optional>

#include "engine/physics/collision_mesh.h"
#include "engine/scene/jobs.h"
#include "voxel/greedy_sweep.h"

namespace Brikkel {

/// One work item for each axis. Each job kind empties `quads` and fills it, in its own memory where that is enough;
/// the builders take the rectangles as the sweep finds them, and the other forms give their corners.
struct VoxelRenderJob {
    static void Run(const MeshingCells& cells, bool parallel, SweptQuads& quads);
    static void Run(const MeshingCells& cells, bool parallel, Quads& quads);
    static Quads Run(const VoxelData& chunk, bool parallel);

    int ItemCount() const { return 3; }
    void Execute(int index, SweptQuads& quads) const { blocks.SweepAxis(index, quads); }

    const MeshingCells& blocks;
};

/// One work item for each slice.
struct VoxelRenderJobParallel {
    static void Run(const MeshingCells& cells, bool parallel, SweptQuads& quads);
    static void Run(const MeshingCells& cells, bool parallel, Quads& quads);
    static Quads Run(const VoxelData& chunk, bool parallel);

    int ItemCount() const;
    void Execute(int index, SweptQuads& quads) const;

    const MeshingCells& blocks;
};

/// All in one go.
struct VoxelRenderJobSafe {
    static void Run(const MeshingCells& cells, bool parallel, SweptQuads& quads);
    static void Run(const MeshingCells& cells, bool parallel, Quads& quads);
    static Quads Run(const VoxelData& chunk, bool parallel = false);

    void Execute(SweptQuads& quads) const;

    const MeshingCells& blocks;
};

/// What an object keeps for its builders from one mesh to the next. While a builder works on the cells they are its
/// own, and the voxels emptied meanwhile wait in `removed` for the next.
struct KeptCells {
    std::unique_ptr<MeshingCells> cells; ///< null before the first mesh, and while a builder has them
    std::vector<int> removed;            ///< emptied in the grid since the cells last saw it

    /// After the grid has changed in some other way: the next mesh reads it afresh.
    void Forget() {
        cells.reset();
        removed.clear();
    }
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
VoxelMesh BuildMesh(const SweptQuads& quads, const MeshOptions& options); ///< the same, from the corners of each
/// Each cell of the result stands for two by two by two of the grid: solid where half of them are, in their most
/// common colour.
VoxelData HalfDetail(const VoxelData& grid);

/// Good for one mesh. It works on cells of its own, or on a copy of the grid, so the owner's may change meanwhile.
class VoxelMeshBuilder {
public:
    virtual ~VoxelMeshBuilder() { Dispose(); }

    /// Reads the cells from a copy of the grid.
    void StartMeshDrawing(const VoxelData& chunk, MeshOptions options = {});
    /// Takes the kept cells, brings them up to date and sweeps them, all on the worker. The grid is copied only for a
    /// distant mesh, or when there are no cells yet.
    void StartMeshDrawing(KeptCells& kept, const VoxelData& chunk, MeshOptions options);
    bool IsCompleted() { return handle.IsDone(); }
    VoxelMesh GetVoxelObject(); ///< waits for the job
    /// Waits for the job too, and hands back the cells as they are after it: to be kept for the next mesh.
    std::unique_ptr<MeshingCells> TakeCells();
    void Dispose(); ///< waits too; may be called at any time, and again

    glm::ivec4 meshIndexes{}; ///< the owner's room for quads (`VoxelObject::arrayLength`); the quads grow as they need
    Int3 chunkSize{};         ///< the size of the grid being meshed
    int quadIndex = 0;        ///< quads written by the last sweep; read once the job is done

protected:
    using GreedyJob = void (*)(const MeshingCells&, bool parallel, SweptQuads&);
    explicit VoxelMeshBuilder(GreedyJob job) : greedyJob(job) {}

private:
    void Start(MeshOptions options);

    GreedyJob greedyJob;
    VoxelData chunk_;
    std::unique_ptr<MeshingCells> cells_;
    std::vector<int> removed_; ///< to apply to `cells_` before the sweep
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

    Int3 modelSize() const { return chunkSize; } ///< what this kind calls the grid's size
};

} // namespace Brikkel
