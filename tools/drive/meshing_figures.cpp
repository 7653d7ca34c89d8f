#include "drive/meshing_figures.h"

#include <algorithm>
#include <chrono>

#include "engine/math/random.h"

namespace Drevolt {
namespace {

using namespace Brikkel;

constexpr int kTimedRuns = 9;
constexpr float kRocketRadius = 8; ///< cells: 2 m

double MicrosecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

int RemoveSphere(VoxelData& grid, MeshingCells& cells, Vec3 centre, float radius) {
    const Int3 from = glm::max(Int3(glm::floor(centre - radius)), Int3(0));
    const Int3 to = glm::min(Int3(glm::ceil(centre + radius)) + 1, grid.Size);
    int removed = 0;
    for (Int3 cell = from; cell.z < to.z; ++cell.z) {
        for (cell.y = from.y; cell.y < to.y; ++cell.y) {
            for (cell.x = from.x; cell.x < to.x; ++cell.x) {
                const int index = grid.IndexOf(cell);
                if (!grid.Blocks[index].active || DistanceSquared(Vec3(cell), centre) > radius * radius)
                    continue;
                grid.Blocks[index] = {};
                cells.Remove(index);
                ++removed;
            }
        }
    }
    return removed;
}

MeshingFigures MeasureMeshing(const VoxelData& grid) {
    MeshingFigures figures;
    MeshingCells cells;
    figures.prepareUs = MicrosecondsOf([&] { cells.CullVoxels(grid); });

    SweptQuads quads; // as the builders take them
    VoxelRenderJob::Run(cells, true, quads);
    figures.quads[0] = quads.size();
    VoxelRenderJobParallel::Run(cells, true, quads);
    figures.quads[1] = quads.size();
    VoxelRenderJobSafe::Run(cells, false, quads); // and the warm-up
    figures.quads[2] = quads.size();

    std::vector<double> times;
    for (int run = 0; run < kTimedRuns; ++run)
        times.push_back(MicrosecondsOf([&] { VoxelRenderJobSafe::Run(cells, false, quads); }));
    figures.meshUs = Median(times);

    // Where a rocket aimed at the middle lands: the solid cell nearest to it. A hall's middle is air.
    times.clear();
    const Vec3 middle = Vec3(grid.Size - 1) / 2.0f;
    Vec3 centre = middle;
    float nearest = INFINITY;
    for (int index = 0; index < grid.CellCount(); ++index)
        if (const Vec3 cell = grid.PositionOf(index); grid.Blocks[index].active && DistanceSquared(cell, middle) < nearest)
            centre = cell, nearest = DistanceSquared(cell, middle);
    for (int run = 0; run < kTimedRuns; ++run) {
        VoxelData hit = grid;
        MeshingCells kept = cells;
        times.push_back(MicrosecondsOf([&] { figures.editedVoxels = RemoveSphere(hit, kept, centre, kRocketRadius); }));
    }
    figures.editUs = Median(times);
    return figures;
}

VoxelData SyntheticModel() {
    // A hall of brick walls with rows of windows, round a solid pillar where a rocket aimed at its middle lands. The
    // bricks are of random shades, so few of them merge.
    constexpr Int3 kSize{126, 80, 61};
    constexpr int kBrick = 3, kPillar = 12, kCourses = 8; ///< of bricks to a storey: the upper half has windows
    constexpr PackedColor kShades[] = {{150, 60, 40, 255}, {170, 80, 50, 255}, {130, 50, 35, 255}, {190, 170, 150, 255}};
    Generator random(18);
    VoxelData grid(kSize);
    std::vector<PackedColor> brickShades(kSize.x + kSize.y + kBrick);
    for (int z = 0; z < kSize.z; ++z) {
        for (PackedColor& shade : brickShades)
            shade = kShades[random.Index(0, std::ssize(kShades))];
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                const bool wall = x == 0 || y == 0 || x == kSize.x - 1 || y == kSize.y - 1;
                const bool pillar = std::abs(2 * x + 1 - kSize.x) <= kPillar && std::abs(2 * y + 1 - kSize.y) <= kPillar;
                const int along = x + y + (z % 2) * kBrick / 2; // bricks of a course are offset from the one below
                const bool window = z % kCourses >= kCourses / 2 && along % 8 > 4;
                if ((wall && !window) || pillar)
                    grid.Blocks[grid.IndexOf({x, y, z})] = {brickShades[along / kBrick], true};
            }
        }
    }
    return grid;
}

} // namespace Drevolt
