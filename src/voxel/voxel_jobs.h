// The two searches that run on workers: for the fragments nearest a hit, and for the islands of a grid.
#pragma once

#include "engine/scene/jobs.h"
#include "engine/scene/object.h"
#include "voxel/voxel_data.h"

namespace Brikkel {

struct FragmentJob {
    /// Files a slot into `outputIndex`, if it is among the nearest so far. Of two that are as near, the earlier wins.
    void Execute(int index);

    std::vector<std::optional<Vec3>> positions; ///< none for a slot that cannot be chosen
    std::vector<int> outputIndex;               ///< nearest first, filled up with -1
    Vec3 targetPoint;
    int getCount = 0;
};

class FragmentBuilder {
public:
    /// Starts at once. Null slots are never chosen.
    FragmentBuilder(const Refs<Object>& frag, int _getCount, Vec3 targetPoint);

    std::vector<int> GetFragments(); ///< waits for the job; empty the second time
    void Dispose() { GetFragments(); }

private:
    FragmentJob fragmentJob;
    Job handle;
};

/// Groups solid voxels into islands. Nothing starts it yet: what hangs in the air after a hit stays there.
struct CollapseJob {
    void Execute();
    Int3 To3D(std::int64_t index) const { return Shape().PositionOf(int(index)); }
    int To1D(Int3 position) const { return Shape().IndexOf(position); }

    std::vector<int> voxels;       ///< 1 for a solid cell
    std::vector<int> sortedVoxels; ///< the cells of each island, then -1
    Int3 size;
    int left = 0; ///< voxels to group; once they are used up, an island is only its first voxel

private:
    VoxelData Shape() const { return {size, {}}; }
    void Flood(std::size_t from, std::vector<bool>& taken);
};

struct CollapseBuilder {
    void Dispose();

    CollapseJob collapseJob;
    Job handle;
};

} // namespace Brikkel
