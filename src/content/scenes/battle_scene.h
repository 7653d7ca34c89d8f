// What every battlefield has besides its scenery.
#pragma once

#include "core/match/spawn_points.h"
#include "engine/navigation/path_finder.h"
#include "engine/render/atmosphere.h"

namespace Drevolt {

struct Battlefield {
    std::string name;    ///< of its scene, and of what is baked for it
    float halfSize = 50; ///< m from the origin to the edge
    float seaLevel = -1000;
    Atmosphere day, night;
    std::string ambience = "ambience_wind";
    Vec3 viewPosition{0, 30, -60}; ///< where the battle is watched from until the player deploys
    Vec3 viewTarget;
    std::vector<Vec3> landSeeds, waterSeeds; ///< only what can be reached from these is navigable
};

/// Where the lights and props of one time of day go.
struct TimesOfDay {
    Object& day;
    Object& night;
};

/// The managers, the scoreboard, the decals, day and night, the sea level and navigation. Call it first.
TimesOfDay AddBattleObjects(const Battlefield& field);
/// The navigation alone, with the sea level that it needs: for the bake.
PathFinder& AddNavigation(const Battlefield& field);
/// What the bake stores beside a map's graphs: its cover points.
std::string CoverPointsFile(const Battlefield& field);

struct CapturePointPlan {
    Battalion::PointKey key = Battalion::PointKey::A;
    Vec3 position;
    int team = kNeutral;
    bool canTakeOver = true;
    float radius = 10;
    std::vector<Vec3> spots;          ///< where soldiers appear
    std::vector<Vec3> contestedSpots; ///< and where while it is contested: further out, all round
};
/// A flag on its pole.
Battalion& AddCapturePoint(const CapturePointPlan& plan);

void AddScoreboard();

} // namespace Drevolt
