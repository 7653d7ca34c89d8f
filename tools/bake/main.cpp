// drevolt-bake: makes what is generated from the sources, into baked/ beside the program. The build runs it.
#include <fmt/format.h>

#include "bake/navigation_step.h"
#include "bake/poster_step.h"
#include "bake/sound_step.h"
#include "bake/voxel_step.h"
#include "content/maps/maps.h"
#include "engine/data/assets.h"

using namespace Drevolt;

/// In order: a step may read what an earlier one baked, if it lists that one's inputs among its own.
static std::vector<BakeStep> Steps() {
    std::vector steps{
        SoundStep(),
        VoxelStep(),
    };
    std::vector<BakeStep> maps;
    for (const char* map : kMapNames)
        maps.push_back(NavigationStep(map));
    steps.insert(steps.end(), maps.begin(), maps.end());
    steps.push_back(PosterStep(maps));
    return steps;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "Usage: drevolt-bake PROJECT_FOLDER\n");
        return 2;
    }
    try {
        for (const BakeStep& step : Steps())
            if (RunBakeStep(step, argv[1], Assets::BakedPath("")))
                fmt::print("Baked {}\n", step.name);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
