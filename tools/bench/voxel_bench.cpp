/*
 * Measures voxel buildings from the grid to the finished model: meshing, the frames after a rocket
 * hit, and building the pools and the kit. The meshing benchmarks work on painted grids, while the
 * others make a new World in each iteration. The global operator new is replaced here so that
 * MeshFromKeptCells can count allocations around a loop that is already warm. MeshTheKit and
 * RocketHit take their own times with MillisecondsOf, so their counters, not the library's time,
 * hold the figures to compare.
 */
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "content/voxel/building_design.h"
#include "content/voxel/buildings.h"
#include "core/layers.h"
#include "drive/meshing_figures.h"
#include "engine/scene/world.h"
#include "support/physics_scenes.h"
#include "voxel/plain_sweep.h"
#include "voxel/vox_file.h"
#include "voxel/voxel_model_manager.h"

namespace {

/// Every allocation of the program, so that a benchmark can tell whether its steady state makes any.
std::atomic<std::size_t> allocations;

void* Allocate(std::size_t size) {
    // Relaxed order is enough, as the counter guards no other memory.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a size of 0 with null, which would look like a failure here, while
    // operator new must return a pointer. So 0 asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

// These replace the operators for the whole program. Allocate takes its memory from malloc, so
// each delete must give it back with free; the forms that receive a size have no use for it.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace Drevolt {
namespace {

using namespace Brikkel;

constexpr float kRocket = 12000;

/// Of this thread alone, so that neither the workers nor other programs count.
double MillisecondsOf(const std::function<void()>& work) {
    const auto now = [] {
        timespec time;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        // Seconds and nanoseconds both become milliseconds: 2 s and 500000 ns give 2000.5.
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// Paints each design once, in its first palette, so a design must have at least one.
std::vector<VoxelData> PaintTheKit() {
    std::vector<VoxelData> grids;
    for (const auto& [name, design] : BuildingDesign::All())
        grids.push_back(design.Paint(design.palettes.front()));
    return grids;
}

/// From grid to quads, for every design of the kit.
void MeshTheKit(benchmark::State& state) {
    const std::vector<VoxelData> grids = PaintTheKit();
    double plain = 0, bits = 0;
    for (auto _ : state) {
        for (const VoxelData& grid : grids) {
            plain += MillisecondsOf([&] { benchmark::DoNotOptimize(PlainSweep(grid)); });
            bits += MillisecondsOf([&] { benchmark::DoNotOptimize(VoxelRenderJobSafe::Run(grid)); });
        }
    }
    // The sums run over all iterations; kAvgIterations divides them, so each counter is the time
    // of one pass over the kit.
    state.counters["plain_ms"] = {plain, benchmark::Counter::kAvgIterations};
    state.counters["bits_ms"] = {bits, benchmark::Counter::kAvgIterations};
    // Both sums cover the same passes, so the ratio needs no averaging. 60 ms against 20 ms gives
    // 3.
    state.counters["speedup"] = plain / bits;
}
BENCHMARK(MeshTheKit)->Unit(benchmark::kMillisecond);

// The system counts from the start of the thread, so a caller must take the difference of two
// readings. Minor faults, served without the disk, count as much as major ones.
long PageFaultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

/// The driver's figures for `mesh`, and what meshing from kept cells costs once they are warm: it should allocate
/// nothing and touch no new page, whichever job kind runs. The time is that of the sweep alone, all at once.
void MeshFromKeptCells(benchmark::State& state, const VoxelData& grid) {
    const MeshingFigures figures = MeasureMeshing(grid);
    state.counters["prepare_us"] = figures.prepareUs;
    state.counters["mesh_us"] = figures.meshUs;
    state.counters["edit_us"] = figures.editUs;
    state.counters["edited_voxels"] = figures.editedVoxels;
    state.counters["quads"] = double(figures.quads[2]);

    constexpr int kSteadyRuns = 20;
    const MeshingCells cells(grid);
    SweptQuads quads;
    using Run = void (*)(const MeshingCells&, bool, SweptQuads&);
    const Run kinds[] = {VoxelRenderJob::Run, VoxelRenderJobParallel::Run, VoxelRenderJobSafe::Run};
    // One run of each kind comes first, so that growing the quads and other costs of a first use
    // fall before the readings below.
    for (const Run run : kinds)
        run(cells, false, quads);
    const std::size_t allocationsBefore = allocations;
    const long faultsBefore = PageFaultsOfThisThread();
    // Twenty rounds of three kinds make 60 runs. The counters hold the total for all of them, so
    // even one allocation in a single run shows.
    for (int i = 0; i < kSteadyRuns; ++i)
        for (const Run run : kinds)
            run(cells, false, quads);
    // The right side is evaluated before the map makes room for the new counter, so that entry is
    // not counted. Allocations are those of all threads, page faults those of this one.
    state.counters["steady_allocations"] = double(allocations - allocationsBefore);
    state.counters["steady_page_faults"] = double(PageFaultsOfThisThread() - faultsBefore);

    for (auto _ : state)
        VoxelRenderJobSafe::Run(cells, false, quads);
}

/// The driver's figures for every design of the kit: the sums of the three, and the dearest hit.
void MeshTheKitFromKeptCells(benchmark::State& state) {
    const std::vector<VoxelData> grids = PaintTheKit();
    MeshingFigures sum, dearest;
    for (auto _ : state) {
        // Cleared in each iteration, so the counters show the last pass over the kit and not a sum
        // of passes.
        sum = dearest = {};
        for (const VoxelData& grid : grids) {
            const MeshingFigures figures = MeasureMeshing(grid);
            sum.prepareUs += figures.prepareUs;
            sum.meshUs += figures.meshUs;
            sum.editUs += figures.editUs;
            // Only the edit time is kept as a maximum; the other figures of dearest stay unset.
            dearest.editUs = std::max(dearest.editUs, figures.editUs);
        }
    }
    state.counters["designs"] = double(grids.size());
    state.counters["prepare_us"] = sum.prepareUs;
    state.counters["mesh_us"] = sum.meshUs;
    state.counters["edit_us"] = sum.editUs;
    state.counters["dearest_edit_us"] = dearest.editUs;
}
BENCHMARK(MeshTheKitFromKeptCells)->Unit(benchmark::kMillisecond);

void MeshADesign(benchmark::State& state, const char* design) {
    // The name is not checked, so it must be a design of the kit.
    const BuildingDesign& found = BuildingDesign::All().find(design)->second;
    MeshFromKeptCells(state, found.Paint(found.palettes.front()));
}
BENCHMARK_CAPTURE(MeshADesign, town_hall, "town_hall")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MeshADesign, block_5, "block_5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MeshADesign, warehouse, "warehouse")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MeshADesign, hangar, "hangar")->Unit(benchmark::kMicrosecond);

/// Also leaves the model beside the program, as synthetic_model.vox, for the driver's `mesh`.
void MeshTheSyntheticModel(benchmark::State& state) {
    const VoxelData grid = SyntheticModel();
    const VoxelData models[] = {grid};
    // On Linux this link names the running program, so the file lands beside it whatever the
    // working folder is.
    const auto file = std::filesystem::read_symlink("/proc/self/exe").replace_filename("synthetic_model.vox");
    std::ofstream(file, std::ios::binary) << EncodeVox(models);
    MeshFromKeptCells(state, grid);
}
BENCHMARK(MeshTheSyntheticModel)->Unit(benchmark::kMicrosecond);

// Steps the world until the last object in the managers' list is finished. The list must not be
// empty, since back() needs an element.
void FillPools(World& world) {
    const VoxelObject* last = InstallVoxelManagers().VoxelObjects.back();
    while (!last->createFinish)
        world.Step(Time::kPhysicsStep);
}

/// The dearest frame of the two seconds after the hit.
void RocketHit(benchmark::State& state, const char* design) {
    // Kept across the iterations, so the counter is the worst frame of all five runs. A new world
    // each time means that the hit meets an undamaged building. Placing it and filling the pools
    // falls within the library's own time, but not within this figure.
    double worst = 0;
    for (auto _ : state) {
        World world({});
        Layers::SetUpCollisions();
        Sample::Floor();
        VoxelObject& model = *PlaceBuilding(Object::Create("Town"), design, {}).Get<VoxelObject>();
        FillPools(world);
        // Half the footprint along x from where the building is placed, and 2 up: a footprint 10
        // wide gives (5, 2, 0).
        const Vec3 point{BuildingFootprint(design).x / 2, 2, 0};
        for (int frame = 0; frame < 120; ++frame) {
            const double cost = MillisecondsOf([&] {
                // The hit is made inside the measured work, so its own cost counts towards the
                // first frame.
                if (frame == 0)
                    model.AddDestruction(kRocket, point, kRight);
                world.Step(Time::kPhysicsStep);
            });
            worst = std::max(worst, cost);
        }
    }
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK_CAPTURE(RocketHit, largest, "town_hall")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RocketHit, pooled, "log_cabin")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RocketHit, clusters, "crates")->Iterations(5)->Unit(benchmark::kMillisecond);

// Making and destroying the world is part of this time.
void PreBuildThePools(benchmark::State& state) {
    for (auto _ : state) {
        World world({});
        FillPools(world);
    }
}
BENCHMARK(PreBuildThePools)->Unit(benchmark::kMillisecond);

void BuildTheWholeKit(benchmark::State& state) {
    for (auto _ : state) {
        World world({});
        // Each design is placed in each of its palettes, all at the same spot, since only the
        // building work matters here.
        for (const auto& [name, design] : BuildingDesign::All())
            for (const std::string& palette : design.palettes)
                PlaceBuilding(Object::Create("Town"), name, {}, 0, palette);
        // Without this call, work still pending when the loop body ends would be missing from the
        // time.
        FinishBuildings();
    }
}
BENCHMARK(BuildTheWholeKit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Drevolt
