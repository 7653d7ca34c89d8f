/*
 * Builds one map in a world of its own and writes three kinds of result from it: the menu preview,
 * the path finder's saved graphs and the cover points. NavigationStep only describes the work;
 * BakeMap does it when the step's bake function is called. The scene must be loaded, stepped and
 * its buildings finished before the picture is drawn and the cover points are sought.
 */
#include "bake/navigation_step.h"

#include <fmt/format.h>

#include "ai/tactical_point_generater.h"
#include "app/game.h"
#include "bake/aerial_picture.h"
#include "content/maps/layout.h"
#include "content/maps/maps.h"
#include "content/voxel/buildings.h"
#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/render/image_file.h"
#include "engine/scene/scenes.h"

namespace Drevolt {
namespace {

// Each point becomes one row of position, facing and pose. The facing's height is written as a
// plain 0, so a point at (1, 0, 2) that faces along z with pose 1 gives
// [[1.00,0.00,2.00],[0.000,0,1.000],1]. No points give an empty array.
std::string ToJson(const Refs<TacticalPoint>& points) {
    std::vector<std::string> rows;
    for (const TacticalPoint* point : points) {
        const Vec3 at = point->Position(), facing = point->Forward();
        rows.push_back(fmt::format("[[{:.2f},{:.2f},{:.2f}],[{:.3f},0,{:.3f}],{}]", at.x, at.y, at.z, facing.x,
                                   facing.z, int(point->pose)));
    }
    return fmt::format("[{}]", fmt::join(rows, ",\n"));
}

void BakePreview(const std::string& map) {
    constexpr Int2 kSize{640, 360};
    const Data plan = MapPlan(map), preview = plan["preview"];
    const Vec3 sunlight = FromEuler(plan["sun"]["pitch"].Float(), plan["sun"]["yaw"].Float(), 0) * kForward;
    const Texture picture =
        AerialPicture(kSize, preview["from"].As<Vec3>(), preview["at"].As<Vec3>(), preview["width"].Float(), sunlight);
    WriteBakedFile(Assets::BakedPath(MapPreviewFile(map)), EncodePng(picture));
}

void BakeMap(const std::string& map) {
    World world({});
    InstallGame({});
    const Battlefield field = BattlefieldOf(map);
    Ref<PathFinder> finder;
    // This registers the scene's builder. The finder stays unset until that builder has run, so it
    // is read only after the load and the step.
    Scenes::Add("Bake", [&] {
        finder = AddNavigation(field);
        AddScenery(map);
    });
    Scenes::Load("Bake");
    world.Step(0);
    FinishBuildings();
    BakePreview(map);

    auto& tool = *finder->Get<TacticalPointGenerater>();
    tool.AnalysisAndAutomaticSetup();
    // A failed save ends the bake before the cover points are written.
    if (!finder->SaveCache())
        throw std::runtime_error("Cannot save the graphs of " + map);
    WriteBakedFile(Assets::BakedPath(CoverPointsFile(field)), ToJson(tool.newTacticalPoints));
}

} // namespace

BakeStep NavigationStep(const std::string& map) {
    return {.name = "maps/" + map,
            .inputs = {"assets/maps/" + map + ".json", "assets/maps/themes", "assets/buildings", "src/content/voxel",
                       "assets/models/scenery", "src/content/maps", "src/content/scenes/battle_scene.cpp",
                       "src/engine/navigation", "src/ai/tactical_point_generater.cpp", "tools/bake/aerial_picture.cpp",
                       "tools/bake/navigation_step.cpp"},
            .bake = [map](const std::filesystem::path&) {
                // BakeMap makes its own paths through Assets::BakedPath, so the folder passed in
                // is not used.
                Log::SetEnabled(false);
                BakeMap(map);
                Log::SetEnabled(true);
            }};
}

} // namespace Drevolt
