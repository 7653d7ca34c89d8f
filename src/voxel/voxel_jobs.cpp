/*
 * Keeps a short sorted list of the slots nearest a point, and groups touching solid cells by flood
 * fill. The first search copies the positions it needs, runs as a job from the constructor on, and
 * gives its result once, after a wait. The second writes all its islands into one list, which also
 * serves as the queue of the fill.
 */
#include "voxel/voxel_jobs.h"

namespace Brikkel {

void FragmentJob::Execute(int index) {
    if (!positions[index])
        return;
    const auto distance = [this](int slot) { return DistanceSquared(*positions[slot], targetPoint); };
    const float own = distance(index);
    // The list is sorted with -1 at its end, so a binary search works. With distances 1, 4 and
    // then -1, a new 4 goes to place 2, after its equal.
    const auto place = std::ranges::partition_point(outputIndex, [&](int k) { return k >= 0 && distance(k) <= own; });
    if (place == outputIndex.end())
        return;
    // Makes room by dropping the last entry, which is the farthest or a -1.
    std::shift_right(place, outputIndex.end(), 1);
    *place = index;
}

FragmentBuilder::FragmentBuilder(const Refs<Object>& frag, int _getCount, Vec3 targetPoint)
    : fragmentJob{.targetPoint = targetPoint, .getCount = std::max(_getCount, 0)} {
    fragmentJob.outputIndex.assign(fragmentJob.getCount, -1);
    for (const Object* slot : frag)
        fragmentJob.positions.push_back(slot ? std::optional(slot->Position()) : std::nullopt);
    // The job holds `this`, so the builder must stay where it is until the job is done.
    handle = Job([this] {
        for (int i = 0; i < int(fragmentJob.positions.size()); ++i)
            fragmentJob.Execute(i);
    });
}

std::vector<int> FragmentBuilder::GetFragments() {
    handle.Complete();
    return std::exchange(fragmentJob, {}).outputIndex;
}

void CollapseJob::Execute() {
    std::vector<bool> taken(voxels.size());
    int remaining = left;
    for (int start = 0; start < int(voxels.size()); ++start) {
        if (voxels[start] != 1 || taken[start])
            continue;
        const std::size_t island = sortedVoxels.size();
        sortedVoxels.push_back(start);
        taken[start] = true;
        if (remaining > 1)
            Flood(island, taken);
        // The budget is checked between islands, not inside one: with 5 left, an island of 8 is
        // still taken whole and leaves -3.
        remaining -= int(sortedVoxels.size() - island);
        if (left <= 0)
            return;
        sortedVoxels.push_back(-1);
    }
}

void CollapseJob::Flood(std::size_t from, std::vector<bool>& taken) {
    const VoxelData shape = Shape();
    for (std::size_t i = from; i < sortedVoxels.size(); ++i) {
        for (const Int3 step : kSteps) {
            const Int3 neighbour = To3D(sortedVoxels[i]) + step;
            const int index = To1D(neighbour);
            // `Contains` must come before the lookup, as the index of a neighbour past the end of
            // a row is that of a cell in another row.
            if (shape.Contains(neighbour) && voxels[index] == 1 && !taken[index]) {
                taken[index] = true;
                sortedVoxels.push_back(index);
            }
        }
    }
}

void CollapseBuilder::Dispose() {
    handle.Complete();
    collapseJob = {};
}

} // namespace Brikkel
