/*
 * Sweeps a voxel grid into rectangles and turns those into a render mesh, with a collision shape
 * and a half-detail mesh on request. VoxelMeshBuilder takes over kept cells or copies the grid on
 * the caller's thread; one job then updates or creates the cells, runs the sweep given at
 * construction and stores the result for GetVoxelObject. Starting, collecting and disposing each
 * wait for a running job before touching the members it uses. Scratch lists stay with their thread
 * and the largest grid copy stays in SpareGrid, so repeated meshing reuses memory.
 */
#include "voxel/mesh_builders.h"

#include <bit>
#include <map>

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/scene/world.h"

namespace Brikkel {
namespace {

// A grid of 100 by 50 by 30 has 101 + 51 + 31 = 183 slices, which make three batches of 64, 64 and
// 55.
constexpr int kSlicesInABatch = 64;

/// The largest copy of a grid so far, kept for the next. Fresh memory for a large building costs milliseconds in page
/// faults; copying into this, a tenth of that.
struct SpareGrid : Service {
    std::vector<Voxel> blocks;
};

/// Each batch fills a list of its own, so workers share nothing and the order of the quads never depends on them.
/// The lists are kept for the next call from the same thread.
void RunItems(const auto& job, int batchSize, bool parallel, SweptQuads& quads) {
    quads.clear();
    const int items = job.ItemCount();
    if (!parallel) {
        for (int item = 0; item < items; ++item)
            job.Execute(item, quads);
        return;
    }
    thread_local std::vector<SweptQuads> keptBatches;
    std::vector<SweptQuads>* batches = &keptBatches; // the caller's, whichever worker fills them
    const int batchCount = (items + batchSize - 1) / batchSize;
    // Only grows: lists past batchCount keep their memory and old quads, which the joining loop
    // below does not reach. It has to happen before the workers start, since a resize would move
    // the lists they write to.
    if (int(batches->size()) < batchCount)
        batches->resize(batchCount);
    ParallelFor(batchCount, [&job, batches, batchSize, items](int batch) {
        SweptQuads& own = (*batches)[batch];
        own.clear();
        for (int item = batch * batchSize; item < std::min(items, (batch + 1) * batchSize); ++item)
            job.Execute(item, own);
    });
    for (int batch = 0; batch < batchCount; ++batch)
        quads.insert(quads.end(), (*batches)[batch].begin(), (*batches)[batch].end());
}

/// With the corners of each rectangle, through a list of the sweep's kept for the next call from the same thread.
template <class GreedyJob> void SweepWithCorners(const MeshingCells& cells, bool parallel, Quads& quads) {
    thread_local SweptQuads swept;
    GreedyJob::Run(cells, parallel, swept);
    quads.resize(swept.size());
    std::ranges::transform(swept, quads.begin(), &SweptQuad::Corners);
}

/// For one grid, once.
template <class GreedyJob> Quads SweepOnce(const VoxelData& chunk, bool parallel) {
    Quads quads;
    // The temporary cells live until this statement ends, which covers the whole sweep; the jobs
    // hold them only by reference.
    SweepWithCorners<GreedyJob>(MeshingCells(chunk), parallel, quads);
    return quads;
}

// `normal` must be 1 or -1, as it picks the winding. With corners 0 to 3 as bottom left, bottom
// right, top left and top right, 1 gives the triangles 0 1 3 and 3 2 0, while -1 gives 0 3 1 and 3
// 0 2, the same two turned over.
void AddToMesh(Mesh& mesh, const MeshQuad& quad, const MeshOptions& options) {
    const int first = int(mesh.positions.size()), side = quad.mask.normal;
    for (const int corner : {0, 2 - side, 2 + side, 3, 1 + side, 1 - side})
        mesh.indices.push_back(first + corner);
    mesh.positions.insert(mesh.positions.end(), {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topRight});
    // Up crossed with right: for right along x and up along y that is -z, so side 1 ends with +z
    // and side -1 with -z.
    const Vec3 axis = Normalized(Cross(quad.topLeft - quad.bottomLeft, quad.bottomRight - quad.bottomLeft));
    mesh.normals.insert(mesh.normals.end(), 4, axis * float(-side));
    mesh.colors.insert(mesh.colors.end(), 4, quad.mask.color);
    if (options.useUvData)
        mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
}

// Vertices merge only if position, normal, texture coordinates and colour all match, so the corner
// of a cube keeps one for each face direction. An L-shaped face cut into two rectangles with one
// corner in common goes from 8 vertices to 7 without texture coordinates.
void ShareEqualVertices(Mesh& mesh) {
    using Key = std::pair<std::array<float, 8>, std::uint32_t>;
    std::map<Key, std::uint32_t> numbers;
    Mesh shared;
    for (const std::uint32_t i : mesh.indices) {
        const Vec3 p = mesh.positions[i], n = mesh.normals[i];
        const Vec2 uv = mesh.uvs.empty() ? Vec2{} : mesh.uvs[i];
        const Key key{{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}, std::bit_cast<std::uint32_t>(mesh.colors[i])};
        // The size is read before the insertion, so a new vertex gets the count of those already
        // in `shared`, which is the index it is pushed to below.
        const auto [entry, isNew] = numbers.emplace(key, std::uint32_t(numbers.size()));
        shared.indices.push_back(entry->second);
        if (!isNew)
            continue;
        shared.positions.push_back(p);
        shared.normals.push_back(n);
        shared.colors.push_back(mesh.colors[i]);
        if (!mesh.uvs.empty())
            shared.uvs.push_back(uv);
    }
    mesh = std::move(shared);
}

} // namespace

void VoxelRenderJob::Run(const MeshingCells& cells, bool parallel, SweptQuads& quads) {
    RunItems(VoxelRenderJob{cells}, 1, parallel, quads);
}

void VoxelRenderJob::Run(const MeshingCells& cells, bool parallel, Quads& quads) {
    SweepWithCorners<VoxelRenderJob>(cells, parallel, quads);
}

Quads VoxelRenderJob::Run(const VoxelData& chunk, bool parallel) { return SweepOnce<VoxelRenderJob>(chunk, parallel); }

void VoxelRenderJobParallel::Run(const MeshingCells& cells, bool parallel, SweptQuads& quads) {
    RunItems(VoxelRenderJobParallel{cells}, kSlicesInABatch, parallel, quads);
}

void VoxelRenderJobParallel::Run(const MeshingCells& cells, bool parallel, Quads& quads) {
    SweepWithCorners<VoxelRenderJobParallel>(cells, parallel, quads);
}

Quads VoxelRenderJobParallel::Run(const VoxelData& chunk, bool parallel) {
    return SweepOnce<VoxelRenderJobParallel>(chunk, parallel);
}

int VoxelRenderJobParallel::ItemCount() const {
    // A row of n cells has n + 1 boundaries where a face can lie, the two outer ones included.
    const Int3 slices = blocks.Size() + 1;
    return slices.x + slices.y + slices.z;
}

// Runs the index through the axes in turn. A grid of 4 by 3 by 2 has 5 + 4 + 3 = 12 items: item 6
// is past the 5 of x, leaves 1 on y, and is swept as slice 0 there. The slices of an axis thus run
// from -1 to its size less one.
void VoxelRenderJobParallel::Execute(int index, SweptQuads& quads) const {
    const Int3 slices = blocks.Size() + 1;
    int axis = 0;
    while (index >= slices[axis])
        index -= slices[axis++];
    blocks.SweepSlice(axis, index - 1, quads);
}

void VoxelRenderJobSafe::Run(const MeshingCells& cells, bool, SweptQuads& quads) {
    quads.clear();
    VoxelRenderJobSafe{cells}.Execute(quads);
}

void VoxelRenderJobSafe::Run(const MeshingCells& cells, bool parallel, Quads& quads) {
    SweepWithCorners<VoxelRenderJobSafe>(cells, parallel, quads);
}

Quads VoxelRenderJobSafe::Run(const VoxelData& chunk, bool parallel) {
    return SweepOnce<VoxelRenderJobSafe>(chunk, parallel);
}

void VoxelRenderJobSafe::Execute(SweptQuads& quads) const {
    for (int axis = 0; axis < 3; ++axis)
        blocks.SweepAxis(axis, quads);
}

VoxelData HalfDetail(const VoxelData& grid) {
    constexpr int kSolidFrom = 4; ///< of the eight
    // Rounded up, so a side of 5 gives 3. At such an odd edge four of the eight lie outside and
    // count as empty, so the four inside must all be solid; where two odd edges meet only two are
    // inside, and the cell stays empty.
    VoxelData half((grid.Size + 1) / 2);
    std::array<PackedColor, 8> colors;
    for (int index = 0; index < half.CellCount(); ++index) {
        const Int3 corner = half.PositionOf(index) * 2;
        int solid = 0;
        // The bits of i pick the cell: 5 is x 1, y 0, z 1. Colours are packed to the front, and
        // entries from `solid` on are left over or unset, so nothing below may read them.
        for (int i = 0; i < 8; ++i)
            if (const Int3 cell = corner + Int3{i & 1, i >> 1 & 1, i >> 2}; grid.Contains(cell))
                if (const Voxel& voxel = grid.Blocks[grid.IndexOf(cell)]; voxel.active)
                    colors[solid++] = voxel._color32;
        if (solid < kSolidFrom)
            continue;
        const auto count = [&](PackedColor color) { return std::count(colors.begin(), colors.begin() + solid, color); };
        // On a tie the colour met first wins: red, red, blue, blue gives red.
        half.Blocks[index] = {*std::max_element(colors.begin(), colors.begin() + solid,
                                                [&](PackedColor a, PackedColor b) { return count(a) < count(b); }),
                              true};
    }
    return half;
}

static std::shared_ptr<Mesh> BuildDistantMesh(void (*greedyJob)(const MeshingCells&, bool, SweptQuads&),
                                              const VoxelData& grid, const MeshOptions& options, const Bounds& bounds) {
    MeshOptions coarse = options;
    coarse.collision.reset();
    SweptQuads quads;
    greedyJob(MeshingCells(HalfDetail(grid)), options.parallel, quads);
    // Not null, though it has no faces if halving drops every cell. Coarse cell 1 reaches from 0.5
    // to 1.5, which the loop below turns into 1.5 to 3.5, the span of fine cells 2 and 3.
    const std::shared_ptr<Mesh> mesh = BuildMesh(quads, coarse).mesh;
    // A coarse cell spans fine cells 2n and 2n + 1, whose centres are whole numbers.
    for (Vec3& position : mesh->positions)
        position = position * 2.0f + 0.5f;
    mesh->bounds = bounds; // so that exactly one of the two is in range
    return mesh;
}

static const MeshQuad& CornersOf(const MeshQuad& quad) { return quad; }
static MeshQuad CornersOf(const SweptQuad& quad) { return quad.Corners(); }

/// From a list of either form.
static VoxelMesh BuildMeshOf(const auto& quads, const MeshOptions& options) {
    const auto mesh = std::make_shared<Mesh>();
    mesh->indices.reserve(6 * quads.size());
    mesh->positions.reserve(4 * quads.size());
    mesh->normals.reserve(4 * quads.size());
    mesh->colors.reserve(4 * quads.size());
    for (const auto& quad : quads)
        AddToMesh(*mesh, CornersOf(quad), options);
    // Has to come first: it renumbers the vertices and replaces the whole mesh, so glows and
    // bounds set earlier would be lost.
    if (options.optimizeMesh)
        ShareEqualVertices(*mesh);
    if (!options.glowingColors.empty())
        for (const PackedColor color : mesh->colors)
            mesh->glows.push_back(std::ranges::count(options.glowingColors, color) > 0 ? 1 : 0);
    mesh->RecalculateBounds();
    return {mesh, options.collision ? CollisionMesh::Build(*mesh, *options.collision) : nullptr};
}

VoxelMesh BuildMesh(const Quads& quads, const MeshOptions& options) { return BuildMeshOf(quads, options); }
VoxelMesh BuildMesh(const SweptQuads& quads, const MeshOptions& options) { return BuildMeshOf(quads, options); }

void VoxelMeshBuilder::StartMeshDrawing(const VoxelData& chunk, MeshOptions options) {
    KeptCells none;
    StartMeshDrawing(none, chunk, std::move(options));
}

void VoxelMeshBuilder::StartMeshDrawing(KeptCells& kept, const VoxelData& chunk, MeshOptions options) {
    // Waits for a job still running, since that uses the members set below.
    Dispose();
    chunkSize = chunk.Size;
    // Leaves `kept.cells` null until the owner puts back what TakeCells returns.
    cells_ = std::move(kept.cells);
    removed_.swap(kept.removed); // and the memory of the last list goes back, for the next
    kept.removed.clear();
    if (!cells_ || options.distant) {
        // The assignment below reuses the memory swapped in here if it is large enough. A distant
        // mesh needs the grid even when there are cells, because HalfDetail reads the voxels
        // themselves.
        chunk_.Blocks.swap(GetService<SpareGrid>().blocks);
        chunk_ = chunk;
    }
    Start(std::move(options));
}

void VoxelMeshBuilder::Start(MeshOptions options) {
    // The job captures `this`, so the builder must stay in place until it ends; the destructor
    // waits for that. What the job reads has to be set before this line, as it may start at once.
    handle = Job([this, options = std::move(options)] {
        try {
            if (cells_) {
                // Kept cells still hold the voxels emptied since the last mesh, and would give
                // them faces.
                cells_->Remove(removed_);
            } else {
                cells_ = std::make_unique<MeshingCells>(chunk_);
            }
            removed_.clear();
            thread_local SweptQuads quads; // a large building's take hundreds of kilobytes, which stay with the worker
            greedyJob(*cells_, options.parallel, quads);
            quadIndex = int(quads.size());
            result_ = BuildMesh(quads, options);
            // If the distant mesh throws, `result_` still holds the full one.
            if (options.distant && !result_.IsEmpty())
                result_.distant = BuildDistantMesh(greedyJob, chunk_, options, result_.mesh->bounds);
        } catch (const std::exception& failure) {
            cells_.reset(); // perhaps half brought up to date
            Log::Error(fmt::format("ERROR BUILDING MESH! \n{}", failure.what()));
        }
    });
}

// The result is moved out, so a second call returns an empty one. The cells stay, so TakeCells may
// come before or after this, but not after Dispose.
VoxelMesh VoxelMeshBuilder::GetVoxelObject() {
    handle.Complete();
    // No capacity means that the grid was not copied. The service is asked for only while a world
    // exists, so that a builder can be destroyed after it. The larger of the two buffers becomes
    // the spare.
    if (chunk_.Blocks.capacity() > 0 && World::Exists())
        if (std::vector<Voxel>& spare = GetService<SpareGrid>().blocks; chunk_.Blocks.capacity() > spare.capacity())
            spare.swap(chunk_.Blocks);
    chunk_ = {};
    return std::exchange(result_, {});
}

std::unique_ptr<MeshingCells> VoxelMeshBuilder::TakeCells() {
    handle.Complete();
    return std::move(cells_);
}

void VoxelMeshBuilder::Dispose() {
    // The wait in here has to precede the reset, since the job works on the cells.
    GetVoxelObject();
    cells_.reset();
}

} // namespace Brikkel
