// The tool that the build runs on each map: it places the cover points along the edges of the walkable ground, and
// prices the navigation nodes for slope and water. It sits beside the map's path finder.
#pragma once

#include "ai/tactical_points.h"
#include "engine/navigation/path_finder.h"

namespace Drevolt {

class TacticalPointGenerater : public Component {
public:
    float VehicleSlopeCost = 1000; ///< of a vertical node
    float waterPosY = 0;           ///< the sea level's height, where the scene has one
    Refs<TacticalPoint> newTacticalPoints;
    int inFlat = 0, inNotFlat = 0, inUnderWater = 0; ///< nodes of the graph priced last

    /// Bakes the graphs, then runs `Setup`.
    void AnalysisAndAutomaticSetup();
    void Setup();

private:
    void LineEdge(Vec3 from, Vec3 to, Vec3 nodeCenter);
    std::optional<TacticalPoint::TacticalPose> FittingPose(Vec3 spot, Vec3 outward) const;
    void Place(Vec3 spot, Vec3 outward, TacticalPoint::TacticalPose pose);
    void Thin();
    void PriceNodes(NavGraph& graph, const char* heading);

    Ref<PathFinder> astarTool;
    Ref<NavGraph> astarRecastGraph;
};

} // namespace Drevolt
