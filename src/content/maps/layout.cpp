/*
 * Works out a map's layout from its JSON plan. The plan is merged with its themes first, then the
 * field, palette and terrain are read from it, and a Surveyor fills the lists of paints, props,
 * vehicles and points. The helpers at the end turn a stand into a world position and rotation by
 * asking the terrain.
 */
#include "content/maps/layout.h"

#include "content/maps/surveyor.h"
#include "engine/data/assets.h"

namespace Drevolt {
namespace {

Palette ReadPalette(const Data& colors) {
    Palette palette;
    for (const Data& color : colors.Items())
        palette[color.Key()] = color.As<Color>();
    return palette;
}

Battlefield ReadField(const std::string& map, const Data& plan) {
    return {.name = map,
            .halfSize = plan["halfSize"].Float(),
            .seaLevel = plan["water"]["level"].Or(Battlefield().seaLevel),
            .day = Atmosphere::FromData(plan["day"]),
            .night = Atmosphere::FromData(plan["night"]),
            .ambience = plan["ambience"].String(),
            .viewPosition = plan["view"][0].As<Vec3>(),
            .viewTarget = plan["view"][1].As<Vec3>()};
}

} // namespace

Data MapPlan(const std::string& map) {
    const Data plan = Assets::Json("maps/" + map + ".json");
    // A theme may be `like` another in turn, so the chain has to end in a plan without that key.
    return plan["like"] ? plan.Over(MapPlan("themes/" + plan["like"].String())) : plan;
}

MapLayout::MapLayout(const std::string& map)
    : plan(MapPlan(map)), field(ReadField(map, plan)), palette(ReadPalette(plan["colors"])),
      terrain(plan["terrain"], palette) {
    Surveyor(*this).Survey();
    // Stable, because paints of the same layer must stay in the order they were added: the later
    // one covers.
    std::ranges::stable_sort(paints, {}, &Paint::layer);
    for (const CapturePointPlan& point : points)
        field.landSeeds.push_back(point.spots.at(0));
    // A stand with a height of its own is in water, so it seeds the water instead of the land.
    for (const Vehicle& vehicle : vehicles)
        (vehicle.stand.height ? field.waterSeeds : field.landSeeds).push_back(PositionOf(vehicle.stand));
}

Vec3 MapLayout::PositionOf(const Stand& stand) const {
    return AtHeight(stand.place, (stand.height ? *stand.height : terrain.HeightAt(stand.place)) + stand.lift);
}

Quat MapLayout::RotationOf(const PlacedProp& placed) const {
    const Quat turn = FromEuler(0, placed.stand.yaw, 0);
    if (!placed.prop->leans || placed.stand.height)
        return turn;
    // The yaw comes first and the tilt after it, so the prop still faces its way on the slope.
    return RotationBetween(kUp, terrain.NormalAt(placed.stand.place, placed.prop->radius)) * turn;
}

} // namespace Drevolt
