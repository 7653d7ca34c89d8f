/*
 * Creates cover points and finds the nearest one that suits a soldier. `BattleBegins` gathers the
 * scene's points and copies them into plain records; until it has run, the searches find nothing.
 * Two searches go through the live points with `NearestFree`, while the job search reads the
 * records and gets back to the point through `TacticalPointDic`. None of them reserves what it
 * finds: `underUse` is only read here.
 */
#include "ai/tactical_points.h"

#include <span>

namespace Drevolt {
namespace {

// Compared with squared distances, which saves the square roots. A point exactly 50 m away is
// already out of range.
constexpr float kSearchRangeSquared = 50 * 50;
// Slightly stricter than the 0.85 in `TacticalDirection`: a point 31 degrees off, with a cosine of
// about 0.857, passes there but not here.
constexpr float kFacingAlike = 0.866f; ///< cosine of 30 degrees

} // namespace

/// Touches no object, so it could run on any thread.
struct TacticalPointManager::MyJob {
    std::span<const JobTacticalPoint> Input;
    Vec3 point, direction;

    int Output() const {
        const Vec3 heading = Normalized(Flat(direction));
        float num = kSearchRangeSquared;
        // Codes count up from 0, so -1 is in no dictionary entry and the caller's lookup fails as
        // it should when nothing fits.
        int result = -1;
        for (const JobTacticalPoint& record : Input) {
            if (Dot(heading, record.forward) >= kFacingAlike && DistanceSquared(point, record.pos) < num) {
                num = DistanceSquared(point, record.pos);
                result = record.hashcode;
            }
        }
        return result;
    }
};

TacticalPoint& TacticalPoint::Place(Object& parent, Vec3 position, Vec3 direction, TacticalPose stance) {
    Object& object = parent.AddChild("Cover Point");
    object.SetPose(position, LookRotation(direction));
    auto& point = object.Add<TacticalPoint>();
    point.pose = stance;
    return point;
}

void TacticalPointManager::BattleBegins() {
    tacticalPoint = FindAll<TacticalPoint>();
    for (TacticalPoint* point : tacticalPoint) {
        const int hashcode = int(jobTacticalPoint.size());
        // Position and facing are copied now, so the job search doesn't notice a point that moves
        // later.
        jobTacticalPoint.push_back({hashcode, point->Position(), point->Forward()});
        TacticalPointDic[hashcode] = point;
    }
}

TacticalPoint* TacticalPointManager::NearestFree(Vec3 position,
                                                 const std::function<bool(const TacticalPoint&)>& suits) const {
    TacticalPoint* nearest = nullptr;
    float best = kSearchRangeSquared;
    for (TacticalPoint* point : tacticalPoint) {
        const float distance = DistanceSquared(point->Position(), position);
        // `suits` is asked last, and only about free points nearer than the best so far. Of two
        // equally near points, the earlier in the list wins.
        if (distance < best && !point->underUse && suits(*point)) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

TacticalPoint* TacticalPointManager::NearestAvailablePoint(Vec3 position) const {
    return NearestFree(position, [](const TacticalPoint&) { return true; });
}

TacticalPoint* TacticalPointManager::NearestAvailablePointDirection(Vec3 position, Vec3 direction) const {
    const Vec3 heading = Normalized(Flat(direction));
    return NearestFree(position, [&](const TacticalPoint& point) { return point.TacticalDirection(heading); });
}

TacticalPoint* TacticalPointManager::NearestAvailablePointDirectionJob(Vec3 position, Vec3 direction) const {
    // The records don't say whether a point is taken, so that is read from the live point after
    // the search.
    const auto found = TacticalPointDic.find(MyJob{jobTacticalPoint, position, direction}.Output());
    return found == TacticalPointDic.end() || found->second->underUse ? nullptr : found->second.Get();
}

} // namespace Drevolt
