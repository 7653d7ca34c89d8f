/*
 * Turns the navigation mesh into cover points and node penalties. `Setup` walks the edges of each
 * node in the foot graph; where `LineEdge` finds ground and `FittingPose` finds an obstacle to
 * fight from behind, `Place` adds a point, and `Thin` then removes near duplicates. Last,
 * `PriceNodes` marks the nodes of both the foot and the vehicle graph. The helpers read
 * `astarRecastGraph` and `waterPosY`, so `Setup` has to fill these before it calls them.
 */
#include "ai/tactical_point_generater.h"

#include <fmt/format.h>

#include "ai/astar_path_manager.h"
#include "core/world/day_night.h"
#include "engine/data/log.h"

namespace Drevolt {
namespace {

// In metres.
constexpr float kSampleStep = 0.05f;
constexpr float kHipHeight = 0.7f, kHeadHeight = 1.5f;
constexpr float kLeanReach = 0.3f;
constexpr float kStandOff = 0.5f; ///< from the obstacle
constexpr float kTooClose = 0.8f;

constexpr int kSamplesSkipped = 20; ///< after a point
constexpr float kFlat = 0.88f;      ///< the upward part of a node's normal
constexpr float kUnderWaterPenalty = 100000;

} // namespace

void TacticalPointGenerater::AnalysisAndAutomaticSetup() {
    Log::Info("Scanning pathfinding.");
    Get<PathFinder>()->Bake();
    Log::Info("Scan complete, generating cover & penalties.");
    Setup();
    Log::Info("Generate complete.");
}

void TacticalPointGenerater::Setup() {
    // Without a sea, `waterPosY` keeps the value it had, and nodes below that height are still
    // priced as under water.
    if (const SeaLevel* sea = FindFirst<SeaLevel>())
        waterPosY = sea->Position().y;
    Log::Info(fmt::format("{}", waterPosY));
    newTacticalPoints.clear();
    for (TacticalPoint* old : Self().AllInTree<TacticalPoint>())
        old->Self().Destroy();

    astarTool = Get<PathFinder>();
    // Lets `Setup` run without a bake before it: the cached graphs are loaded when the foot graph
    // has no nodes.
    if (astarTool->Graph(NavGraphs::kFoot).Nodes().empty())
        astarTool->LoadCache();
    astarRecastGraph = astarTool->Graph(NavGraphs::kFoot);
    // The remainder closes the outline: four corners give the edges 0-1, 1-2, 2-3 and 3-0. An edge
    // between two nodes is walked once for each, facing opposite ways.
    for (const NavNode& node : astarRecastGraph->Nodes())
        for (std::size_t i = 0; i < node.vertices.size(); ++i)
            LineEdge(node.vertices[i], node.vertices[(i + 1) % node.vertices.size()], node.center);
    Thin();
    PriceNodes(*astarRecastGraph, "--- Infantry Graph ---");
    PriceNodes(astarTool->Graph(NavGraphs::kLandVehicle), "--- Car Graph ---");
}

void TacticalPointGenerater::LineEdge(Vec3 from, Vec3 to, Vec3 nodeCenter) {
    // A 2 m edge gives about 40 samples. The far corner isn't among them, as the next edge starts
    // there.
    const int samples = int(std::ceil(Distance(from, to) / kSampleStep));
    const Vec3 across = Normalized(Cross(to - from, kUp));
    // `across` is level and square to the edge, but its side depends on the order of the corners.
    // The sign turns it away from the node's centre: for an edge along x at z = 0 and a centre at
    // z = -1, outward is +z.
    const Vec3 outward = across * Sign(Dot(from - nodeCenter, across));
    for (int sample = 0; sample < samples; ++sample) {
        const Vec3 onEdge = Lerp(from, to, float(sample) / float(samples));
        // The mesh only roughly follows the terrain, so the real surface is looked for from 2 m
        // above the edge to 8 m below it.
        const auto ground = Physics::Raycast({onEdge + kUp * 2.0f, kDown}, 10, astarRecastGraph->Settings().layers);
        if (const auto pose = ground ? FittingPose(ground->point, outward) : std::nullopt) {
            Place(ground->point, outward, *pose);
            // Together with the loop's own step, the next sample tested is 21 further on, about
            // 1.05 m.
            sample += kSamplesSkipped;
        }
    }
}

// Cover needs something solid at hip height within two agent radii, and a clear view past it from
// head height. A wall 1 m high stops the ray at 0.7 m but not the view at 1.5 m, which gives
// `Crouch`. Behind a taller one the eye is moved 0.3 m to the right, then to the left. If all
// three views are blocked, the spot is of no use for shooting and is refused.
std::optional<TacticalPoint::TacticalPose> TacticalPointGenerater::FittingPose(Vec3 spot, Vec3 outward) const {
    const NavSettings& settings = astarRecastGraph->Settings();
    const float reach = 2 * settings.agentRadius;
    if (!Physics::Raycast({spot + kUp * kHipHeight, outward}, reach, settings.layers))
        return std::nullopt;
    const auto canSeePast = [&](float lean) {
        const Vec3 eye = spot + kUp * kHeadHeight + Cross(kUp, outward) * lean;
        return !Physics::CastSphere({eye, outward}, 0.1f, 3 * reach, settings.layers);
    };
    if (canSeePast(0))
        return TacticalPoint::TacticalPose::Crouch;
    if (canSeePast(kLeanReach))
        return TacticalPoint::TacticalPose::LeanRight;
    if (canSeePast(-kLeanReach))
        return TacticalPoint::TacticalPose::LeanLeft;
    return std::nullopt;
}

void TacticalPointGenerater::Place(Vec3 spot, Vec3 outward, TacticalPoint::TacticalPose pose) {
    const NavSettings& settings = astarRecastGraph->Settings();
    // Puts the point 0.5 m back from where the sphere touches the obstacle, at the height of the
    // ground found before. If nothing is touched, the spot stays as it is.
    if (const auto wall =
            Physics::CastSphere({spot + kUp * kStandOff, outward}, kStandOff, settings.agentRadius, settings.layers))
        spot = Flat(wall->point - outward * kStandOff) + kUp * spot.y;
    newTacticalPoints.push_back(TacticalPoint::Place(Self(), spot, outward, pose));
}

/// Of two close points that face alike, the earlier goes.
void TacticalPointGenerater::Thin() {
    // Each point is compared with all later ones, including those that will go themselves. Of
    // three alike points at 0, 0.6 and 1.2 m, the first goes because of the second and the second
    // because of the third. Entries are erased after the loop, since erasing inside it would upset
    // the iterators.
    for (auto point = newTacticalPoints.begin(); point != newTacticalPoints.end(); ++point) {
        const TacticalPoint& earlier = **point;
        if (std::any_of(point + 1, newTacticalPoints.end(), [&](const TacticalPoint* later) {
                return Distance(earlier.Position(), later->Position()) < kTooClose &&
                       earlier.TacticalDirection(later->Forward());
            }))
            earlier.Self().Destroy();
    }
    std::erase_if(newTacticalPoints, [](const TacticalPoint* point) { return point->Self().IsDoomed(); });
}

void TacticalPointGenerater::PriceNodes(NavGraph& graph, const char* heading) {
    inFlat = inNotFlat = inUnderWater = 0;
    for (NavNode& node : graph.Nodes()) {
        const std::vector<Vec3>& corners = node.vertices;
        // The upward part of the normal is the cosine of the slope, taken from the first three
        // corners. `abs` makes the winding of the corners irrelevant.
        const float flatness = std::abs(Normalized(Cross(corners[1] - corners[0], corners[2] - corners[0])).y);
        const bool underWater = std::ranges::any_of(corners, [this](Vec3 corner) { return corner.y < waterPosY; });
        node.tag = flatness > kFlat;
        // At the default cost, a 60 degree slope has a flatness of 0.5 and costs 500, or 100500 if
        // any corner is under water. The clamp keeps a flatness rounded to just above 1 from
        // making a negative number, which wouldn't fit the unsigned penalty.
        node.penalty = std::uint32_t(
            std::nearbyint((underWater ? kUnderWaterPenalty : 0) + Clamp01(1 - flatness) * VehicleSlopeCost));
        ++(node.tag ? inFlat : inNotFlat);
        inUnderWater += underWater;
    }
    Log::Info(heading);
    Log::Info(fmt::format("Flat: {}", inFlat));
    Log::Info(fmt::format("Not Flat: {}", inNotFlat));
    Log::Info(fmt::format("Underwater: {}", inUnderWater));
}

} // namespace Drevolt
