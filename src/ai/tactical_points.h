// Cover points: spots where something solid stands between a soldier and the way he faces.
#pragma once

#include <unordered_map>

#include "engine/scene/component.h"

namespace Drevolt {

/// Its forward axis points at the obstacle.
class TacticalPoint : public Component {
public:
    enum class TacticalPose { LeanLeft, LeanRight, Crouch };

    /// A new "Cover Point" under `parent`.
    static TacticalPoint& Place(Object& parent, Vec3 position, Vec3 direction, TacticalPose stance);

    TacticalPose pose = TacticalPose::LeanLeft;
    bool underUse = false;

    bool TacticalDirection(Vec3 direction) const { return Dot(direction, Forward()) >= 0.85f; }
};

/// Finds cover within 50 m. Each search gives null when there is none.
class TacticalPointManager : public Component {
public:
    static inline Ref<TacticalPointManager> instance;

    Refs<TacticalPoint> tacticalPoint;

    void BattleBegins();
    TacticalPoint* NearestAvailablePoint(Vec3 position) const;
    TacticalPoint* NearestAvailablePointDirection(Vec3 position, Vec3 direction) const;
    /// The quick search, over plain records. It gives null when the best point is taken, not the next best.
    TacticalPoint* NearestAvailablePointDirectionJob(Vec3 position, Vec3 direction) const;

private:
    struct JobTacticalPoint {
        int hashcode;
        Vec3 pos, forward;
    };
    struct MyJob;

    void OnCreate() override { instance = this; }
    TacticalPoint* NearestFree(Vec3 position, const std::function<bool(const TacticalPoint&)>& suits) const;

    std::vector<JobTacticalPoint> jobTacticalPoint;
    std::unordered_map<int, Ref<TacticalPoint>> TacticalPointDic;
};

} // namespace Drevolt
