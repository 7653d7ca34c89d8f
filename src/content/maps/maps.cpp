/*
 * Registers a scene for each named map and builds it from a Scenery. The layout and the meshes are
 * made in warm-up steps that share one slot with the build step, which takes the Scenery out, adds
 * its objects to the scene and lets it go. Sun, moon, lamps, fires, capture points and vehicle
 * spawners are added around it. The remaining functions answer single questions about a map
 * without loading its scene.
 */
#include "content/maps/maps.h"

#include "content/maps/scenery.h"
#include "content/vehicles/vehicles.h"
#include "core/layers.h"
#include "engine/data/assets.h"
#include "engine/render/effects/particles.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"

namespace Drevolt {
namespace {

void AddSun(Object& parent, const Data& plan) {
    Light& sun = parent.AddChild("Sun", {}, FromEuler(plan["pitch"].Float(), plan["yaw"].Float(), 0))
                     .Add<Light>(Light::Kind::Sun);
    sun.color = plan["color"].As<Color>();
    sun.intensity = plan["intensity"].Float();
}

// Lamps hang under the night object, while fires go under a root of their own and so don't depend
// on the time of day.
void AddLampsAndFires(const MapLayout& layout, Object& night) {
    const Data lampLight = layout.plan["lamps"];
    Object& fires = Object::Create("Fires");
    fires.SetLayer(Layers::kEffects);
    for (const MapLayout::PlacedProp& placed : layout.props) {
        const auto onProp = [&](Vec3 local) {
            // Scaled, then turned, then moved, so a lamp stays at the top of its post on a larger
            // or leaning prop.
            return layout.PositionOf(placed.stand) + layout.RotationOf(placed) * local * placed.stand.scale;
        };
        if (const auto& lamp = placed.prop->lamp) {
            Light& light = night.AddChild("Lamp", onProp(lamp->at)).Add<Light>();
            light.range = lamp->range;
            light.color = lampLight["color"].As<Color>();
            light.intensity = lampLight["intensity"].Float();
        }
        if (!placed.prop->effect.empty())
            fires.AddChild("Fire", onProp(placed.prop->effectAt))
                .Add<ParticleSystem>(placed.prop->effect, ParticleSystem::Start::WhenEnabled);
    }
}

void AddCapturePoints(const MapLayout& layout) {
    Refs<GeneratePoint> points;
    for (const CapturePointPlan& plan : layout.points)
        points.push_back(AddCapturePoint(plan));
    // Runs once all the points exist, since a point may name a later one.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Data near = layout.plan["points"][int(i)]["near"];
        for (const char key : near.Or("")) {
            // The cast turns a character below 'A' into a huge number, so this one check refuses
            // both ends.
            if (std::size_t(key - 'A') >= points.size())
                near.Fail("names no point");
            // Links go both ways: "B" on the first point joins 0 to 1 and 1 to 0. A pair is
            // therefore written on one of its points only, or it would be listed twice.
            points[i]->nearGeneratePoints.push_back(points[key - 'A']);
            points[key - 'A']->nearGeneratePoints.push_back(points[i]);
        }
    }
}

void BuildMap(Scenery& scenery) {
    const MapLayout& layout = scenery.Layout();
    const TimesOfDay times = AddBattleObjects(layout.field);
    AddSun(times.day, layout.plan["sun"]);
    AddSun(times.night, layout.plan["moon"]);
    AddLampsAndFires(layout, times.night);
    scenery.AddToScene();
    AddCapturePoints(layout);
    for (const MapLayout::Vehicle& vehicle : layout.vehicles)
        AddVehicleSpawner(vehicle.name, layout.PositionOf(vehicle.stand), vehicle.stand.yaw);
}

void RegisterMap(const std::string& map) {
    // The steps are copied about as functions, so they hold the slot by shared pointer and all see
    // the same Scenery.
    const auto prepared = std::make_shared<std::unique_ptr<Scenery>>();
    const Scenes::Step layOut = [=] { *prepared = std::make_unique<Scenery>(map); };
    std::vector<Scenes::Step> warmUps{layOut};
    // Step 0 lays the map out and the ten after it mesh a portion each, 11 in all. They must run
    // in that order, as meshing needs the layout.
    warmUps.resize(1 + Scenery::kPortions, [=] { (*prepared)->MeshNextPortion(); });
    const auto build = [=] {
        if (!*prepared) // a load at once skips the warm-ups
            layOut();
        // The slot is emptied before building, and the Scenery is destroyed when the build is
        // over, so the next load starts afresh.
        BuildMap(*std::exchange(*prepared, nullptr));
    };
    Scenes::Add(map, build, std::move(warmUps));
}

} // namespace

void RegisterMaps() {
    for (const char* map : kMapNames)
        RegisterMap(map);
}

// Needs the whole layout, because the seeds in the field are known only once points and vehicles
// are placed.
Battlefield BattlefieldOf(const std::string& map) { return MapLayout(map).field; }
std::string FootstepsOn(const std::string& map) { return MapPlan(map)["footsteps"].String(); }
void AddScenery(const std::string& map) { Scenery(map).AddToScene(); }

std::string MapPreviewFile(const std::string& map) { return "maps/" + map + "/preview.png"; }

Sprite MapPreview(const std::string& map) {
    const std::string file = MapPreviewFile(map);
    return Resources::Cached<Texture>(file,
                                      [&] { return DecodeImage(ReadFile(Assets::BakedPath(file)).value_or("")); });
}

} // namespace Drevolt
