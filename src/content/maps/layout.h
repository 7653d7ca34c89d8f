// Where everything stands on a map: its plan in assets/maps/ worked out, with every row, group and scatter resolved.
// It needs no world, and is the same every time. docs/maps.md has the form of a plan.
#pragma once

#include "content/maps/ground.h"
#include "content/maps/props.h"
#include "content/scenes/battle_scene.h"

namespace Drevolt {

/// The map's file over the themes that it is `like`.
Data MapPlan(const std::string& map);

/// A place on the map, which is also the frame that a group's items are written in.
struct Stand {
    Vec2 place;
    float yaw = 0;
    float scale = 1;
    float lift = 0;              ///< m above the ground
    std::optional<float> height; ///< instead of the ground's: for what stands in water

    Vec2 ToMap(Vec2 local) const { return place + PlaceOf(FromEuler(0, yaw, 0) * AtHeight(local * scale, 0)); }
    Stand Moved(Vec2 local, float turn = 0) const { return {ToMap(local), yaw + turn, scale, lift, height}; }
};

struct MapLayout {
    struct Building {
        std::string design, palette;
        Stand stand;
    };
    struct PlacedProp {
        const Prop* prop;
        const PropLook* look;
        Stand stand;
    };
    struct Vehicle {
        std::string name;
        Stand stand;
    };

    explicit MapLayout(const std::string& map);
    MapLayout(const MapLayout&) = delete; // `props` point into `catalogue`

    Vec3 PositionOf(const Stand& stand) const;
    Quat RotationOf(const PlacedProp& placed) const;

    Data plan;
    Battlefield field;
    Palette palette;
    Terrain terrain;
    std::map<std::string, Prop, std::less<>> catalogue; ///< the props in use

    std::vector<Paint> paints; ///< in the order that they cover each other
    std::vector<Building> buildings;
    std::vector<PlacedProp> props;
    std::vector<Vehicle> vehicles;
    std::vector<CapturePointPlan> points;
};

} // namespace Drevolt
