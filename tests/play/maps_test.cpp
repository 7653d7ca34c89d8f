// The five maps as they are shipped, baked graphs and all.
#include "content/maps/maps.h"

#include <fmt/format.h>

#include "ai/astar_path_manager.h"
#include "combat/vehicles/surface_vehicles.h"
#include "combat/vehicles/vehicle.h"
#include "core/layers.h"
#include "core/match/vehicle_spawner.h"
#include "core/world/day_night.h"
#include "core/world/pool_manager.h"
#include "engine/math/random.h"
#include "support/battle_test.h"

namespace Drevolt {
namespace {

class SlowMapTest : public PlayTest, public testing::WithParamInterface<const char*> {
protected:
    /// How far from a place the best way on foot from the first point ends.
    static float Shortfall(Vec3 place) {
        // Every measurement starts from the same point, so places that all pass are also linked to
        // one another through it.
        const Vec3 start = UnitManager::instance->CreatePoints.at(0)->Position();
        // The distance counts height as well: a route that ends on the ground 3 m beneath a spot
        // on a roof falls 3 m short. The route must hold at least one point for back() to be
        // valid.
        return Distance(PathFinder::Current()->Graph(NavGraphs::kFoot).FindRoute(start, place).points.back(), place);
    }

    static void ExpectSoundSpots(const Object& spots) {
        for (const Object* spot : spots.Children()) {
            const Vec3 at = spot->Position();
            SCOPED_TRACE(fmt::format("{} at {:.0f}, {:.0f}", spot->Path(), at.x, at.z));
            EXPECT_LT(Shortfall(at), 0.6f);
            EXPECT_FALSE(SeaLevel::InWater(at));
            // The sphere spans 0.5 to 1.5 m above the spot, so the floor and low kerbs do not
            // count, while a wall or crate at body height does.
            EXPECT_FALSE(Physics::AnyInSphere(at + kUp, 0.5f, Layers::kScenery));
        }
    }
};

TEST_P(SlowMapTest, EverySpotAndVehicleCanBeReachedAndBotsFightOnIt) {
    EXPECT_TRUE(MapPreview(GetParam()));
    Play(fmt::format("battle {} capture; idle; wait 0.5", GetParam()));
    // Each area is checked for neighbours to advance to, for a way to it on foot, and for its two
    // sets of spots.
    for (const Ref<GeneratePoint>& area : UnitManager::instance->CreatePoints) {
        const Battalion& point = *area.As<Battalion>();
        EXPECT_FALSE(point.nearGeneratePoints.empty()) << point.Self().name;
        EXPECT_LT(Shortfall(point.Position()), 1) << point.Self().name;
        EXPECT_GE(point.GeneratePointParent->ChildCount(), 6) << point.Self().name;
        ExpectSoundSpots(*point.GeneratePointParent);
        ExpectSoundSpots(*point.ParentNodeOfGeneratePoint);
    }
    // The limit of 3 m leaves a metre to spare below the boarding distance.
    for (const CarrierGenerationPoint* spawner : FindAll<CarrierGenerationPoint>()) {
        const Vec3 at = spawner->Position();
        EXPECT_LT(Shortfall(at), 3) << "the vehicle at " << at.x << ", " << at.z; // bots board from 4 m
    }

    const Data report = Play("wait 60; report");
    // A battle without a kill has no such entry; infinity then stands in and fails the comparison,
    // where zero would have passed.
    EXPECT_LT(report["first_kill_s"].Or(INFINITY), 40);
    EXPECT_LE(report["stuck_share"].Float(), 0.02f);
    EXPECT_EQ(report["out_of_world"].Int(), 0);
    EXPECT_EQ(report["errors"].Int(), 0);
}

class SpawnRoomTest : public PlayTest, public testing::WithParamInterface<const char*> {};

TEST_P(SpawnRoomTest, NoSpotIsWithinTwoMetresOfAFlagPoleAWallOrAVehicle) {
    constexpr float kRoom = 2;      // m
    constexpr float kProbe = 0.25f; // m, the radius of what is cast out from the spot
    // Vehicles count along with the scenery, so the room must be free with the vehicles standing
    // where the battle places them.
    constexpr LayerMask kObstacles = Layers::kScenery | MaskOf(Layers::kVehicle);
    Play(fmt::format("battle {} capture 0; wait 0.5", GetParam()));
    const Refs<GeneratePoint>& points = UnitManager::instance->CreatePoints;
    for (const Ref<GeneratePoint>& area : points) {
        const Battalion& point = *area.As<Battalion>();
        for (const Object* spots : {point.GeneratePointParent.Get(), point.ParentNodeOfGeneratePoint.Get()}) {
            for (const Object* spot : spots->Children()) {
                const Vec3 at = spot->Position();
                SCOPED_TRACE(fmt::format("{} at {:.1f}, {:.1f}", spot->Path(), at.x, at.z));
                // The poles of all points are compared, not just that of the spot's own area, and
                // height is left out of the distance.
                for (const GeneratePoint* pole : points)
                    EXPECT_GE(Length(Flat(pole->Position() - at)), kRoom);
                // Three heights, roughly knee, waist and head, catch low walls as well as
                // overhanging things.
                for (const float height : {0.5f, 1.1f, 1.7f}) {
                    // This covers what already touches the probe at the spot itself, before
                    // anything is cast outwards.
                    EXPECT_FALSE(Physics::AnyInSphere(at + kUp * height, kProbe, kObstacles));
                    // At full reach the centres of neighbouring casts lie 2 * 1.75 * sin(7.5°) =
                    // 0.46 m apart, less than the probe's width of 0.5 m, so nothing slips between
                    // them. A coarser step would open gaps.
                    for (int bearing = 0; bearing < 360; bearing += 15) {
                        const Ray out{at + kUp * height, FromEuler(0, float(bearing), 0) * kForward};
                        // The cast is shortened by the radius: 1.75 m of travel plus 0.25 m of
                        // sphere reach exactly 2 m.
                        const auto hit = Physics::CastSphere(out, kProbe, kRoom - kProbe, kObstacles);
                        // GoogleTest evaluates the streamed message only on failure, and failure
                        // implies a hit, so reading through it there is valid.
                        EXPECT_TRUE(!hit || hit->collider.As<TerrainCollider>()) // the ground may rise
                            << bearing << " " << hit->collider->Self().Path() << " at " << hit->distance;
                    }
                }
            }
        }
    }
}

// The map's name becomes the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Maps, SpawnRoomTest, testing::ValuesIn(kMapNames), [](const auto& map) { return map.param; });

class MapEdgeTest : public PlayTest {};

TEST_F(MapEdgeTest, ThePlayerCannotWalkOutThroughAGate) {
    const Data state = Play("battle depot capture 0; idle; until alive; wait 1; place 0 0.5 48 0 0;"
                            "hold Joystick; drag Joystick 0 120; wait 4; state");
    // Index 2 is z. The tolerance accepts a stop from 0.9 to 0.1 m inside the edge, so both
    // walking out and halting well before the gate fail.
    EXPECT_NEAR(state["player"]["position"][2].Float(), BattlefieldOf("depot").halfSize - 0.5f, 0.4f);
}

class HouseFrontTest : public PlayTest {};

TEST_F(HouseFrontTest, AShotAtABalconyStopsOnItAndLeavesItsMarkThere) {
    Play("battle city capture 0; wait 1");
    constexpr float kBalconyFront = 37.7f, kWall = 38.5f; // of a town house by the first crossing, seen from the west
    // The ray is 20 m long and would go on to the wall if the balcony let it through. The two lie
    // 0.8 m apart, far more than the tolerance of 0.05 m, so the hit tells them apart.
    const auto hit = Physics::Raycast({{30, 3.45f, 9.9f}, kRight}, 20, Layers::kShootable);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, kBalconyFront, 0.05f) << "the wall lies at " << kWall;
    PoolManager::AddObj2Pool(hit->point, hit->normal, 0.2f, PoolManager::objType::Impact);
    // Vertices in use show that the mark really went into the pooled mesh.
    EXPECT_GT(PoolManager::instance->poolMeshData[0].vertsUsed, 0);
}

class SlowRamblerTest : public PlayTest, public testing::WithParamInterface<const char*> {};

TEST_P(SlowRamblerTest, RunningAndJumpingAtRandomNeitherLeavesTheMapNorWedgesHim) {
    Play(fmt::format("battle {} capture 0; idle; until alive; wait 1", GetParam()));
    const Unit& player = *UnitManager::instance->mainPlayer;
    const float edge = BattlefieldOf(GetParam()).halfSize;
    // Dead or stumbling, he does not answer the keys, so a lack of movement then says nothing
    // about being wedged.
    const auto isWalking = [&] { return !player.WhetherDead && !player.stumble; };
    for (int leg = 0; leg < 60; ++leg) {
        // He may have died or fallen on the previous leg; the next one starts only once he is up
        // again, for which he has 90 s.
        driver->Until(isWalking, 90, "the player to stand");
        Play(fmt::format("mouse {} 0; keydown W; key Shift", Random::Index(-1500, 1500)));
        // Eight hops of 1.2 s make 9.6 s of running per leg, so 60 legs take nearly ten minutes of
        // game time.
        for (int hop = 0; hop < 8; ++hop)
            Play("key Space; wait 1.2");
        Play("keyup W");
        const Vec3 end = player.GetPosition();
        // The field is a square about the origin, hence the larger of the two coordinates and not
        // the distance from the centre.
        ASSERT_LT(std::max(std::abs(end.x), std::abs(end.z)), edge);
        // The directions are tried in turn until one frees him. Each script releases its key
        // again, so that the next direction is not mixed with it.
        const bool free = std::ranges::any_of(std::array{"S", "A", "D", "W"}, [&](const char* key) {
            Play(fmt::format("keydown {0}; key Space; wait 0.8; keyup {0}", key));
            // The distance is taken from the end of the leg, so short gains from several
            // directions add up. Dying or stumbling also counts as not wedged.
            return !isWalking() || Distance(player.GetPosition(), end) > 1.5f;
        });
        ASSERT_TRUE(free) << "wedged at " << testing::PrintToString(end);
    }
    EXPECT_EQ(Play("report")["out_of_world"].Int(), 0);
}

class SlowBoatLandingTest : public PlayTest, public testing::WithParamInterface<const char*> {};

// A boat sent to a point on land follows the water to its nearest reach and then runs straight at the point, until it
// grounds or strikes something; there its crew gets off, on its left. So that they do not drown, every such end must be
// a shallow shore, and the run to it must stay clear of piers and jetties.
TEST_P(SlowBoatLandingTest, ABoatSentToAnyPointRunsAgroundWhereItsCrewCanStand) {
    constexpr float kHalfBeam = 1.15f, kHalfLength = 3.1f, kDraught = 0.6f, kExit = 2.4f, kStep = 0.25f; // m
    Play(fmt::format("battle {} capture 0; idle; until alive; wait 1", GetParam()));
    const Unit& player = *UnitManager::instance->mainPlayer;
    const float waist = player.GetCenterPosition().y - player.Position().y + 0.5f; // under water above it, he falls
    // Height of the ground under a place, sought from 50 m down to -150 m. Where there is none the
    // result is minus infinity, which the loop below takes for deep water.
    const auto bed = [](Vec3 at) {
        const auto ground = Physics::Raycast({Vec3(at.x, 50, at.z), kDown}, 200, Layers::kGround);
        return ground ? ground->point.y : -INFINITY;
    };
    const NavGraph& water = PathFinder::Current()->Graph(NavGraphs::kBoat);
    for (const Boat* boat : FindAll<Boat>()) {
        for (const GeneratePoint* point : UnitManager::instance->CreatePoints) {
            const Vec3 goal = point->Position();
            const std::vector<Vec3> route = water.FindRoute(boat->Position(), goal).points;
            ASSERT_FALSE(route.empty());
            Vec3 at = route.back();
            const Vec3 ahead = Normalized(Flat(goal - at));
            const Quat heading = LookRotation(ahead);
            SCOPED_TRACE(fmt::format("from {:.0f}, {:.0f} to {:.0f}, {:.0f} by {:.1f}, {:.1f}", boat->Position().x,
                                     boat->Position().z, goal.x, goal.z, at.x, at.z));
            std::string struck;
            // The depth is tested at the bow, 3.1 m ahead of the middle. The boat grounds as soon
            // as less than 0.6 m of water is left there.
            while (bed(at + ahead * kHalfLength) < SeaLevel::height - kDraught) {
                const OrientedBox hull{Vec3(at.x, SeaLevel::height, at.z), {kHalfBeam, 0.4f, kHalfLength}, heading};
                std::array<RaycastHit, 1> hits;
                if (Physics::CastBox(hull, ahead, kStep, hits, Layers::kScenery) > 0) {
                    // Terrain ends the run without being recorded, so the string stays empty and
                    // only piers, jetties and the like fail the test.
                    if (!hits[0].collider.As<TerrainCollider>()) // a steep bank, where it grounds too
                        struck = fmt::format("{} at {:.1f}, {:.1f}", hits[0].collider->Self().Path(), hits[0].point.x,
                                             hits[0].point.z);
                    break;
                }
                // The step is taken only after the cast found it clear, so on a strike the
                // position is still the last free one.
                at += ahead * kStep;
            }
            // Up cross ahead points to the right, so subtracting it goes left. At 2.4 m the exit
            // lies 1.25 m beyond the hull's side.
            const Vec3 exit = at - Cross(kUp, ahead) * kExit;
            EXPECT_EQ(struck, "") << "it strikes that at " << at.x << ", " << at.z;
            // The water is tested at waist height above the bed of the exit, not at the boat: he
            // can stand if that height is dry, however wet his legs are.
            EXPECT_FALSE(SeaLevel::InWater(Vec3(exit.x, bed(exit) + waist, exit.z)))
                << "it grounds at " << at.x << ", " << at.z << ", where the water is "
                << SeaLevel::height - bed(exit) << " m deep";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slow, SlowBoatLandingTest, testing::ValuesIn(kMapNames),
                         [](const auto& map) { return map.param; });

INSTANTIATE_TEST_SUITE_P(Slow, SlowRamblerTest, testing::ValuesIn(kMapNames),
                         [](const auto& map) { return map.param; });
INSTANTIATE_TEST_SUITE_P(Slow, SlowMapTest, testing::ValuesIn(kMapNames), [](const auto& map) { return map.param; });

} // namespace
} // namespace Drevolt
