// How a bot asks for a path, follows it, keeps clear of its squad mates and walks round parked vehicles.
#include "ai/astar_path_manager.h"
#include "ai/bot_brains.h"
#include "combat/vehicles/vehicle.h"
#include "core/geometry.h"
#include "core/match/unit_manager.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kSprintPace = 5.5f, kWalkPace = 3.2f, kFightingPace = 2; ///< m/s
constexpr float kFatiguePerMetre = 0.04f;
constexpr float kSameGoal = 2;     ///< m
constexpr float kElbowRoom = 1.5f; ///< m
constexpr float kPassingRoom = 1;  ///< m between a bot's way and the player, measured across it
constexpr float kLookAhead = 3;    ///< m along the way within which the player is worth stepping round
constexpr float kBearOff = 1.5f;   ///< the sideways step against the way's own, when the player is right ahead

struct Corner {
    Vec3 position;
    float turn; ///< radians round the vehicle from where the bot comes
};

float Bearing(Vec3 offset) { return Utility::Atan2yx(Utility::reomveVy(offset)); }

/// The ways round a vehicle's corners, best first: the short side, the short side and one more corner, the long side.
std::array<std::vector<Vec3>, 3> WaysRound(const Vehicle& vehicle, Vec3 from, Vec3 to, float clearance) {
    const Vec3 center = vehicle.Position();
    const Vec3 ahead = vehicle.Forward() * (vehicle.avoidanceSize.y + clearance);
    const Vec3 aside = vehicle.Self().Right() * (vehicle.avoidanceSize.x + clearance);
    const auto turnTo = [&](Vec3 offset) {
        return DistanceTool::RFT::execute(Bearing(from - center), Bearing(offset));
    };
    std::vector<Corner> corners;
    for (Vec3 offset : {ahead + aside, ahead - aside, -ahead - aside, -ahead + aside})
        corners.push_back({center + offset, turnTo(offset)});
    std::ranges::sort(corners, {}, &Corner::turn);

    const float rejoinTurn = turnTo(to - center);
    std::vector<Vec3> near, far; // anticlockwise and clockwise, until swapped
    for (const Corner& corner : corners) {
        if (corner.turn < rejoinTurn)
            near.push_back(corner.position);
        else
            far.insert(far.begin(), corner.position);
    }
    if (rejoinTurn >= kPi)
        std::swap(near, far);
    std::vector<Vec3> wider = near;
    if (!far.empty())
        wider.push_back(far.back());
    return {near, wider, far};
}

} // namespace

void BotBrains::Move(Vec3 target) {
    const bool steers = unit->isPilot();
    if (OnAir && steers) {
        flyAimPos = target;
        haveFlyAim = true;
        return;
    }
    if (ScanNav || (unit->IsGetOn() && !steers) || (haveNav && Distance(AStartPath.back(), target) < kSameGoal))
        return;
    ScanNav = true;
    lastMovePoint = target;
    const int graph = !steers ? NavGraphs::kFoot : OnWater ? NavGraphs::kBoat : NavGraphs::kLandVehicle;
    AStartSeeker->Request(unit->GetPosition(), target, GraphMask{1} << graph);
    lastNavPoint = Position();
}

void BotBrains::NavDone(const NavPath& path) {
    ScanNav = false;
    if (path.error)
        return;
    AStartPath = path.points;
    haveNav = true;
    AINavPoint = 0;
    avoidedCars.clear();
}

void BotBrains::RemoveNav() {
    AStartSeeker->Cancel();
    AStartPath.clear();
    ScanNav = haveNav = false;
    moveTimeoutProcess.Start();
}

void BotBrains::NewPath() {
    if (!haveNav)
        return;
    RemoveNav();
    Move(lastMovePoint);
}

float BotBrains::takeTheLead(Vec3 root, Vec3 target) { return 90 - Bearing(target - root) * kRadToDeg; }

Vec3 BotBrains::TravellerPosition() const {
    const Vehicle* vehicle = unit->isPilot() ? unit->RiddenVehicle() : nullptr;
    return vehicle ? vehicle->Position() : unit->GetPosition();
}

Vec3 BotBrains::GetNextNav() {
    if (!haveNav)
        return {};
    // At the low rate a step is up to a metre long.
    const float arrival = unit->IsGetOn() ? (OnWater ? 4 : 2.5f) : unit->needSaveCost() ? 1 : 0.2f;
    const Vec3 leg = AStartPath[AINavPoint] - TravellerPosition();
    if (Length(Flat(leg)) < arrival)
        NewNavPoint();
    return leg;
}

void BotBrains::NewNavPoint() {
    lastNavPoint = AStartPath[AINavPoint];
    if (NavPointNearest()) {
        FindNavOver();
        haveNav = false;
    } else {
        NavPoint(lastNavPoint, AStartPath[++AINavPoint]);
    }
}

void BotBrains::NavPoint(Vec3 origin, Vec3 target) {
    if (!aim && Random::Chance(0.5f))
        CheckUp(target);
    const float clearance = aimCar ? aimCar->pathingRadius : 0;
    const auto distanceTo = [here = unit->GetPosition()](const Vehicle* it) { return Distance(it->Position(), here); };
    Vehicle* inTheWay = nullptr;
    for (Vehicle* vehicle : UnitManager::instance->vehicles)
        if (vehicle != aimCar && vehicle->CoarseLineOverlap(origin, target, clearance) && vehicle->ShouldBeAvoided() &&
            std::count(avoidedCars.begin(), avoidedCars.end(), vehicle) == 0 &&
            (!inTheWay || distanceTo(vehicle) < distanceTo(inTheWay)))
            inTheWay = vehicle;
    if (!inTheWay)
        return;
    yieldCar(*inTheWay, origin, clearance);
    avoidedCars.push_back(inTheWay);
}

void BotBrains::yieldCar(const Vehicle& vehicle, Vec3 origin, float pathingRadius) {
    constexpr float kCheckedBeyond = 5; // m past the last corner
    const auto next = AStartPath.begin() + AINavPoint;
    const auto rejoin = std::find_if(next, AStartPath.end(),
                                     [&](Vec3 point) { return !vehicle.IsCoarseOverlapping(point, pathingRadius); });
    if (rejoin == AStartPath.end())
        return;
    const auto ways = WaysRound(vehicle, origin, *rejoin, pathingRadius);
    for (const std::vector<Vec3>& way : ways) {
        const std::vector<Vec3>& leading =
            &way == &ways[1] ? ways[0] : way; // the wider way ends where the short one did
        std::vector<Vec3> tested{origin};
        tested.insert(tested.end(), way.begin(), way.end());
        tested.push_back(MoveTowards(leading.empty() ? origin : leading.back(), *rejoin, kCheckedBeyond));
        if (RemoveCastWay(tested, Layers::kSightBlockers)) {
            AStartPath.insert(AStartPath.erase(next, rejoin), way.begin(), way.end());
            return;
        }
    }
}

/// Whether there is ground under every point but the last, and nothing between one and the next.
bool BotBrains::RemoveCastWay(const std::vector<Vec3>& points, LayerMask mask) {
    constexpr Vec3 kKneeHeight{0, 0.5f, 0}; // way points lie in the ground's surface
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (Physics::CastLine(points[i] + kKneeHeight, points[i + 1] + kKneeHeight, mask) ||
            !Physics::Raycast({points[i] + kKneeHeight, kDown}, 3 + kKneeHeight.y, mask))
            return false;
    return true;
}

Vec3 BotBrains::Speed() {
    if (!haveNav)
        return {};
    const float pace = isRush() ? kSprintPace : aim ? kFightingPace : kWalkPace;
    endurance = Clamp01(endurance + pace * kFatiguePerMetre * Time::Delta());
    const Vec3 heading = Normalized(Flat(GetNavBan()));
    return Normalized(heading + YieldSpeed() * 0.4f + PlayerClearance(heading)) * pace;
}

/// The player neither yields nor belongs to a squad, and a push straight back would not turn a bot that walks at him
/// head on: it bears off to the side that he is not on, the more the nearer and the more squarely ahead he stands.
Vec3 BotBrains::PlayerClearance(Vec3 heading) const {
    const Unit* player = UnitManager::instance ? UnitManager::instance->mainPlayer.Get() : nullptr;
    if (!player || player == unit || player->WhetherDead || player->IsGetOn() || heading == Vec3())
        return {};
    const Vec3 toPlayer = Flat(player->GetPosition() - unit->GetPosition()), right = Cross(kUp, heading);
    const float ahead = Dot(toPlayer, heading), across = Dot(toPlayer, right);
    if (ahead < 0 || ahead > kLookAhead || std::abs(across) > kPassingRoom)
        return {};
    const float urgency = (1 - std::abs(across) / kPassingRoom) * (1 - ahead / kLookAhead);
    return right * (across > 0 ? -kBearOff : kBearOff) * std::sqrt(urgency);
}

Vec3 BotBrains::YieldSpeed() const {
    if (!brigade)
        return {};
    // The average over every mate on his feet, so that one elbow in a large squad only nudges.
    Vec3 push;
    int standing = 0;
    for (const BotBrains* mate : brigade->parts) {
        if (mate == this || mate->unit->stumble || mate->unit->IsGetOn())
            continue;
        ++standing;
        const Vec3 away = Flat(unit->GetPosition() - mate->unit->GetPosition());
        if (Length(away) < kElbowRoom)
            push += Normalized(away) * (2 - 2 * Length(away) / kElbowRoom);
    }
    return push / float(std::max(standing, 1));
}

} // namespace Drevolt
