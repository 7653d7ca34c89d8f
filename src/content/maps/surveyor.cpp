/*
 * Walks through a plan and decides where everything stands. Items are read in the order written,
 * each within the frame of its group: roads, rows along a path, scatters and single places, nearly
 * all ending in Put. Land already claimed limits what may come later, so the order matters: the
 * clearings of the points first, then the items, and last the spots to spawn on, which look for
 * room among all the rest.
 */
#include "content/maps/surveyor.h"

namespace Drevolt {
namespace {

constexpr int kTriesForEach = 12;    ///< of the things that a scatter is to place
constexpr float kFlagClearing = 4.5; ///< m
constexpr int kSpots = 10, kContestedSpots = 8;
constexpr float kSpotRoom =
    2.5f; ///< m to the nearest wall or vehicle, and some more, for the land is kept in whole metres
constexpr float kDryLand = 0.4f; ///< m above the water

} // namespace

float LengthOf(const Outline& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += Distance(path[i - 1], path[i]);
    return length;
}

// Takes whole legs off the distance until the rest falls within one. On the path (0, 0), (10, 0),
// (10, 10), 14 m leaves 4 m of the second leg: the place (10, 4), yaw -90. The local x axis then
// runs along the path and positive offsets lie to its left. The path needs two corners, and a
// distance past its end goes on along the last leg.
Stand StandAlong(const Outline& path, float metres) {
    std::size_t leg = 0;
    for (; leg + 2 < path.size() && metres > Distance(path[leg], path[leg + 1]); ++leg)
        metres -= Distance(path[leg], path[leg + 1]);
    const Vec2 way = Normalized(path[leg + 1] - path[leg]);
    return {path[leg] + way * metres, std::atan2(-way.y, way.x) * kRadToDeg};
}

Outline ReadPath(const Data& corners, const Stand& frame) {
    if (corners.Size() < 2)
        corners.Fail("needs two places or more");
    Outline path;
    for (const Vec2 corner : corners.List<Vec2>())
        path.push_back(frame.ToMap(corner));
    return path;
}

void Surveyor::Survey() {
    // The flags' surroundings are claimed before any item is read, so that whatever looks for free
    // land keeps off them.
    for (const Data& point : layout_.plan["points"].Items())
        land_.Claim({point["at"].As<Vec2>()}, kFlagClearing, LandUse::kKept);
    for (const Data& item : layout_.plan["items"].Items())
        Read(item, {});
    AddPoints();
}

void Surveyor::Read(const Data& item, const Stand& frame) {
    item.AllowOnly({"put",   "items", "patch",  "road",    "vehicle", "path",   "name",   "size",  "sides",
                    "layer", "keep",  "at",     "along",   "every",   "offset", "jitter", "gaps",  "scatter",
                    "area",  "ring",  "clumps", "heights", "slope",   "room",   "yaw",    "scale", "y"});
    // The first key that fits decides how the item is read: a road, then `along`, then `scatter`,
    // and otherwise `at`.
    if (item["road"])
        return PutRoad(item, frame);
    if (const Data along = item["along"]) {
        for (const Outline& path : PathsOf(along, frame))
            ReadRow(item, path, frame);
        return;
    }
    if (item["scatter"])
        return ReadScatter(item, frame);
    const Data at = item["at"];
    // Without `at`, the item goes once on the frame itself.
    if (!at)
        Put(item, frame);
    // One place may be written bare: [5, 2, 90] is a single place turned by 90 degrees, while [[5,
    // 2], [8, 2]] is two. An entry holds x, z, turn and lift, of which the last two may be left
    // out.
    for (const Data& entry : at&& at[0].IsNumber() ? std::vector{at} : at.Items()) {
        Stand stand = frame.Moved({entry[0].Float(), entry[1].Float()}, entry[2].Or(0.0f));
        stand.lift += entry[3].Or(0.0f);
        Put(item, stand);
    }
}

std::vector<Outline> Surveyor::PathsOf(const Data& along, const Stand& frame) {
    // A list of lists is a path written out in the frame. Anything else names roads, which are
    // used as stored, without the frame, and must have been read before.
    if (along.IsList() && along[0].IsList())
        return {ReadPath(along, frame)};
    std::vector<Outline> paths;
    for (const Data& name : along.IsList() ? along.Items() : std::vector{along}) {
        if (!roads_.contains(name.String()))
            name.Fail("names no road");
        paths.push_back(roads_[name.String()]);
    }
    return paths;
}

void Surveyor::ReadRow(const Data& item, const Outline& path, const Stand& frame) {
    const float length = LengthOf(path), jitter = item["jitter"].Or(0.0f);
    // The spacing is stretched to fit whole steps: 50 m at every 8 m rounds to 6 things, 8.33 m
    // apart, with half a step free at either end.
    const int count = std::max(1, int(std::round(length / item["every"].Float())));
    std::optional<LandUse::Use> tolerated;
    // Jitter implies gaps unless the plan says otherwise. A strict row may still stand in the room
    // around other things, whereas a straying one needs free land.
    if (item["gaps"].Or(jitter > 0))
        tolerated = jitter > 0 ? LandUse::kFree : LandUse::kSpaced;
    for (const float offset : item["offset"] ? item["offset"].List<float>() : std::vector{0.0f}) {
        for (int i = 0; i < count; ++i) {
            Stand onPath = StandAlong(path, length * (float(i) + 0.5f) / float(count));
            // The path is on the map already, so the frame gives only its height here.
            onPath.height = frame.height;
            // Those beside the path face it. One that may stray gets a few chances to find room.
            for (int tries = jitter > 0 ? 4 : 1; tries > 0; --tries)
                if (Put(item, onPath.Moved(Vec2{0, offset} + random_.InUnitCircle() * jitter, offset > 0 ? 180 : 0),
                        tolerated))
                    break;
        }
    }
}

void Surveyor::ReadScatter(const Data& item, const Stand& frame) {
    // The ring is square: {30, 60} draws places up to 60 m from the middle along either axis and
    // refuses those within 30 m on both.
    const Vec2 ring = item["ring"].Or(Vec2{0, layout_.field.halfSize - 2});
    const Vec4 area = item["area"].Or(Vec4{-ring.y, -ring.y, ring.y, ring.y});
    const Vec2 clumps = item["clumps"].Or(Vec2{1, 1}); // m across, share of the ground
    int left = item["scatter"].Int();
    // 20 things get 240 tries, so a scatter with too little room ends with fewer things instead of
    // looping forever.
    for (int tries = left * kTriesForEach; left > 0 && tries > 0; --tries) {
        const Vec2 local{random_.Range(area.x, area.z), random_.Range(area.y, area.w)};
        const Stand stand = frame.Moved(local, random_.Range(0, 360));
        // Noise is sampled at map places, so scatters with the same clump size share the same
        // clumps.
        const Vec2 inNoise = stand.place / clumps.x;
        // Put tells whether it placed the thing, and only then does the count go down.
        if (std::max(std::abs(local.x), std::abs(local.y)) >= ring.x && Noise(inNoise.x, inNoise.y) <= clumps.y)
            left -= Put(item, stand, item["room"].Or(1.0f) > 0 ? LandUse::kFree : LandUse::kSpaced);
    }
}

bool Surveyor::Suits(const Data& item, Vec2 place, float radius, LandUse::Use tolerated) {
    constexpr float kSteepest = 32; ///< degrees
    // An item without heights of its own stays 0.4 m or more above the sea, with no upper limit.
    const Vec2 heights = item["heights"].Or(Vec2{layout_.field.seaLevel + kDryLand, INFINITY});
    const float height = layout_.terrain.HeightAt(place);
    return height >= heights.x && height <= heights.y && land_.Around(place, radius) <= tolerated &&
           Angle(layout_.terrain.NormalAt(place, 2), kUp) <= item["slope"].Or(kSteepest);
}

/// Each is in its own sector of the circle, as near to the middle as there is room: on the sector's middle line if
/// that has room at all, else to either side of it.
std::vector<Vec3> Surveyor::SpotsAround(Vec3 center, Vec2 radii, int count) {
    std::vector<Vec3> spots;
    for (int i = 0; i < count; ++i) {
        // Ten spots have sectors of 36 degrees, so the second tries 36, 45 and 27 degrees, all
        // within its own. Odd ones start 2 m farther out, so neighbours don't crowd. A sector
        // without room gives no spot, and the result may be shorter than `count`, or empty.
        for (const float aside : {0.0f, 0.25f, -0.25f}) {
            if (const std::optional<Vec2> place =
                    SpotAlong(center, 360 * (float(i) + aside) / float(count), {radii.x + float(i % 2) * 2, radii.y})) {
                spots.push_back(layout_.PositionOf({*place}));
                break;
            }
        }
    }
    return spots;
}

std::optional<Vec2> Surveyor::SpotAlong(Vec3 center, float yaw, Vec2 radii) {
    const Stand line{PlaceOf(center), yaw};
    // Goes outwards a metre at a time and takes the first place that suits. If the start lies
    // beyond the end, nothing is tried.
    for (float radius = radii.x; radius <= radii.y; ++radius) {
        const Vec2 place = line.ToMap({0, radius});
        const bool onMap = std::max(std::abs(place.x), std::abs(place.y)) < layout_.field.halfSize - 6;
        // The empty item brings in the default heights and slope. Kept land is allowed, as the
        // flag's own clearing is claimed as such; only solid ground rules a spot out.
        if (onMap && Suits({}, place, kSpotRoom, LandUse::kKept))
            return place;
    }
    return std::nullopt;
}

void Surveyor::AddPoints() {
    for (const Data& row : layout_.plan["points"].Items()) {
        row.AllowOnly({"at", "team", "near", "fixed", "radius"});
        // Keys follow the order of the rows, by the number of points added so far.
        CapturePointPlan point{.key = Battalion::PointKey(layout_.points.size()),
                               .position = layout_.PositionOf({row["at"].As<Vec2>()}),
                               .team = row["team"].Or(kNeutral),
                               .canTakeOver = !row["fixed"].Or(false)};
        row.Read("radius", point.radius);
        point.spots = SpotsAround(point.position, {3.5f, point.radius}, kSpots);
        // The layout takes the first spot of every point as a seed, so there must be one.
        if (point.spots.empty())
            row.Fail("has no room to spawn in");
        // These lie outside the point: with a radius of 10 m they are sought from 20 to 30 m. A
        // fixed point can't change hands and needs none.
        if (point.canTakeOver)
            point.contestedSpots = SpotsAround(point.position, Vec2{2, 3} * point.radius, kContestedSpots);
        layout_.points.push_back(std::move(point));
    }
}

} // namespace Drevolt
