#include "content/maps/maps.h"

#include "core/layers.h"
#include "engine/data/assets.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/render/models/model_builder.h"
#include "engine/scene/scenes.h"

namespace Drevolt {
namespace {

Data PlanOf(const std::string& map) {
    const std::string file = "maps/" + map + ".json";
    return Assets::Json(Assets::Exists(file) ? file : "maps/War_Snow_Small.json");
}

void AddBlock(Object& parent, Vec3 center, Vec3 size, Color color) {
    Object& block = parent.AddChild("Block", center);
    block.tag = Tags::kConcrete;
    block.Add<BoxCollider>(size);
    ModelBuilder().Add(Shapes::Box(size), {.color = color}).Build().AddTo(block);
}

void AddSun(Object& parent, float intensity) {
    parent.AddChild("Sun", {}, FromEuler(42, 35, 0)).Add<Light>(Light::Kind::Sun).intensity = intensity;
}

void BuildMap(const std::string& map) {
    const TimesOfDay times = AddBattleObjects(BattlefieldOf(map));
    AddSun(times.day, 1.3f);
    AddSun(times.night, 0.45f);
    AddScenery(map);
    int key = 0;
    for (const Data& point : PlanOf(map)["points"].Items())
        AddCapturePoint({.key = Battalion::PointKey(key++),
                         .position = point["at"].As<Vec3>(),
                         .team = point["team"].Int(),
                         .canTakeOver = false});
}

} // namespace

Battlefield BattlefieldOf(const std::string& map) {
    const Data plan = PlanOf(map);
    Battlefield field{.name = map, .halfSize = plan["halfSize"].Float(), .night = Atmosphere::FromData(plan["night"])};
    for (const Data& point : plan["points"].Items())
        field.landSeeds.push_back(point["at"].As<Vec3>());
    return field;
}

void AddScenery(const std::string& map) {
    const Data plan = PlanOf(map);
    const float size = 2 * plan["halfSize"].Float();
    Object& root = Object::Create("Scenery");
    AddBlock(root, kDown, {size, 2, size}, Color::Hex(0xC9D3DC));
    for (const Data& block : plan["blocks"].Items())
        AddBlock(root, block[0].As<Vec3>(), block[1].As<Vec3>(), Color::Hex(0x8A8478));
}

std::string MapPreviewFile(const std::string& map) { return "maps/" + map + "/preview.png"; }

Sprite MapPreview(const std::string& map) {
    return DecodeImage(ReadFile(Assets::BakedPath(MapPreviewFile(map))).value_or(""));
}

void RegisterMaps() {
    for (const std::string map : kMapNames)
        Scenes::Add(map, [map] { BuildMap(map); });
}

} // namespace Drevolt
