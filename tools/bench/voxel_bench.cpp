#include <ctime>

#include <benchmark/benchmark.h>

#include "content/voxel/building_design.h"
#include "content/voxel/buildings.h"
#include "core/layers.h"
#include "engine/scene/world.h"
#include "support/physics_scenes.h"
#include "voxel/plain_sweep.h"
#include "voxel/voxel_model_manager.h"

namespace Drevolt {
namespace {

using namespace Brikkel;

constexpr float kRocket = 12000;

/// Of this thread alone, so that neither the workers nor other programs count.
double MillisecondsOf(const std::function<void()>& work) {
    const auto now = [] {
        timespec time;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

/// From grid to quads, for every design of the kit.
void MeshTheKit(benchmark::State& state) {
    std::vector<VoxelData> grids;
    for (const auto& [name, design] : BuildingDesign::All())
        grids.push_back(design.Paint(design.palettes.front()));
    double plain = 0, bits = 0;
    for (auto _ : state) {
        for (const VoxelData& grid : grids) {
            plain += MillisecondsOf([&] { benchmark::DoNotOptimize(PlainSweep(grid)); });
            bits += MillisecondsOf([&] { benchmark::DoNotOptimize(VoxelRenderJobSafe::Run(grid)); });
        }
    }
    state.counters["plain_ms"] = {plain, benchmark::Counter::kAvgIterations};
    state.counters["bits_ms"] = {bits, benchmark::Counter::kAvgIterations};
    state.counters["speedup"] = plain / bits;
}
BENCHMARK(MeshTheKit)->Unit(benchmark::kMillisecond);

void FillPools(World& world) {
    const VoxelObject* last = InstallVoxelManagers().VoxelObjects.back();
    while (!last->createFinish)
        world.Step(Time::kPhysicsStep);
}

/// The dearest frame of the two seconds after the hit.
void RocketHit(benchmark::State& state, const char* design) {
    double worst = 0;
    for (auto _ : state) {
        World world({});
        Layers::SetUpCollisions();
        Sample::Floor();
        VoxelObject& model = *PlaceBuilding(Object::Create("Town"), design, {}).Get<VoxelObject>();
        FillPools(world);
        const Vec3 point{BuildingFootprint(design).x / 2, 2, 0};
        for (int frame = 0; frame < 120; ++frame) {
            const double cost = MillisecondsOf([&] {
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
        for (const auto& [name, design] : BuildingDesign::All())
            for (const std::string& palette : design.palettes)
                PlaceBuilding(Object::Create("Town"), name, {}, 0, palette);
        FinishBuildings();
    }
}
BENCHMARK(BuildTheWholeKit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Drevolt
