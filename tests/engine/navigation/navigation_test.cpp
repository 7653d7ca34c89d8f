/*
 * Lays out floors, blocks and terrain, bakes them into graphs and checks the paths that come back.
 * A request is answered during a later step through onPath, and the fixture collects the answers
 * in order. The scene must be complete before Bake, since the graph is made from what stands there
 * at that moment. Some tests then change penalties and tags on the baked nodes, which the next
 * search takes into account.
 */
#include "engine/navigation/path_requester.h"

#include <fstream>

#include "support/physics_scenes.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using namespace Sample;

float LengthOf(const std::vector<Vec3>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    return length;
}

class NavigationTest : public WorldTest {
protected:
    NavigationTest() {
        requester.onPath.Subscribe(&requester, [this](const NavPath& path) { answers.push_back(path); });
    }
    // Without settings this bakes one graph from the defaults. The reference returned is to the
    // first graph, even when several are baked.
    NavGraph& Bake(std::vector<NavSettings> settings = {{}}) {
        finder.graphSettings = std::move(settings);
        finder.Bake();
        return finder.Graph(0);
    }
    // The graphs are chosen by bits: 1 is graph 0 and 2 is graph 1. If no answer has ever come,
    // the index wraps round and at() throws, which fails the test.
    std::vector<Vec3> Ask(Vec3 from, Vec3 to, GraphMask graphs = 1) {
        requester.Request(from, to, graphs);
        Step();
        return answers.at(answers.size() - 1).points;
    }

    PathFinder& finder = Spawn<PathFinder>();
    PathRequester& requester = Spawn<PathRequester>();
    std::vector<NavPath> answers;
};

TEST_F(NavigationTest, APathIsStraightInTheOpenAndBendsRoundAPenalisedNode) {
    Floor(64);
    NavGraph& graph = Bake();
    for (Vec3 to : {Vec3{25, 0, 17}, {25, 0, 3}, {-21, 0, 28}})
        EXPECT_LT(LengthOf(Ask({-25, 0, -20}, to)), Distance({-25, 0, -20}, to) * 1.02f);

    const Vec3 from{-20, 0, 3}, to{20, 0, 3};
    const int middle = graph.Nearest({3, 0, 3})->node;
    // FindRoute gives the nodes passed through, which the points of an answer do not show. For
    // those, two points mean a straight line and more mean a detour.
    const auto crossesMiddle = [&](TagPenalties tags = {}) {
        return std::ranges::count(graph.FindRoute(from, to, tags).nodes, middle) > 0;
    };
    EXPECT_TRUE(crossesMiddle());
    graph.Nodes()[middle].penalty += 200000;
    EXPECT_FALSE(crossesMiddle());
    EXPECT_GT(Ask(from, to).size(), 2u);
    graph.Nodes()[middle].penalty -= 200000;
    EXPECT_EQ(Ask(from, to).size(), 2u);

    // The node's own penalty is back to what it was, so a detour now comes from the tag alone. The
    // tag is the index into the penalties, which makes 100000 the price of tag 1.
    graph.Nodes()[middle].tag = 1;
    EXPECT_FALSE(crossesMiddle({0, 100000}));
    requester.tagPenalties[1] = 100000;
    EXPECT_GT(Ask(from, to).size(), 2u);
}

TEST_F(NavigationTest, PathsGoRoundHousesAndNeverIntoOrOntoThem) {
    Floor(60);
    Block({0, 2, 0}, {10, 4, 10});
    Crate({15, 1, 0}, Vec3{2});
    const NavGraph& graph = Bake({{.seeds = {{-20, 0, 0}}}});

    const auto points = Ask({-20, 0, 0}, {20, 0, 0});
    // The graph keeps about 0.5 from the walls, so the way round passes the corners at 5.5: two
    // legs of 15.5 and one of 11 make 42.
    EXPECT_NEAR(LengthOf(points), 42, 1);
    // At a height of 3 the sphere is below the roof at 4 and above the crate's top at 2, so it is
    // the house that it would hit.
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_FALSE(Physics::CastSphere({points[i - 1] + kUp * 3.0f, points[i] - points[i - 1]}, 0.15f,
                                         Distance(points[i - 1], points[i])));
    // A goal inside the house or on its roof leads to the nearest point of the ground that can be
    // reached, just outside the wall.
    for (Vec3 unreachable : {Vec3{1, 0, 0}, {1, 4, 0}})
        EXPECT_THAT(Ask({-20, 0, 0}, unreachable).back(), IsNear(Vec3(5.5f, 0, 0), 0.4));
    EXPECT_THAT(graph.Nearest({15, 0, 0})->position, IsNear(Vec3(15, 0, 0), 0.2)) << "bodies are not baked";
    EXPECT_THAT(graph.Nearest({900, 0, 0})->position, IsNear(Vec3(29.4f, 0, 0), 0.5));

    // Adds up the edges that end the graph: the floor's rim, 59 a side, and the outline round the
    // house, 11 a side, 280 in all. A baked roof would add some 36 and break the tolerance.
    float boundary = 0;
    for (const NavNode& node : graph.Nodes())
        for (std::size_t edge = 0; edge < node.vertices.size(); ++edge)
            if (node.IsBoundary(int(edge)))
                boundary += Distance(node.vertices[edge], node.vertices[(edge + 1) % node.vertices.size()]);
    EXPECT_NEAR(boundary, 4 * 59 + 4 * 11, 5);
}

TEST_F(NavigationTest, SoldiersKeepToTheShallowsAndBoatsToDeepWater) {
    // The ground falls by 1 in 10 towards negative x. Water 1 deep starts at x = -10, where
    // soldiers must stop. Boats need 0.5, found from x = -5, and their radius of 2 pushes the
    // limit beyond -7.
    Terrain(80, [](float x, float) { return x / 10; });
    Bake({{.waterHeight = 0, .waterDepth = 1},
          {.agentRadius = 2,
           .cellSize = 0.5f,
           .medium = NavSettings::Medium::Water,
           .waterHeight = 0,
           .waterDepth = 0.5f}});
    const Vec3 land{30, 3, 0}, sea{-30, 0, 0};
    EXPECT_NEAR(Ask(land, sea, 1).back().x, -9.5f, 1);
    EXPECT_THAT(Ask(sea, land, 2).back(), IsNear(Vec3(-7.5f, 0, 0), 1.2));
    // An exact ending puts the requested point last, even though the boat cannot get there.
    requester.ending = PathRequester::Ending::Exact;
    EXPECT_EQ(Ask(sea, land, 2).back(), land);
    // Two graphs are baked, so bit 4 selects neither and the answer is an empty path with its
    // error set.
    EXPECT_TRUE(Ask(sea, land, 4).empty());
    EXPECT_TRUE(answers.back().error);
}

TEST_F(NavigationTest, OnlyTheLatestRequestIsAnsweredAndNeverAtOnce) {
    Floor(20);
    Bake();
    requester.Request({}, {5, 0, 0}, 1);
    // The second request replaces the first, so one answer arrives and it leads to the second
    // goal.
    requester.Request({}, {0, 0, 5}, 1);
    EXPECT_TRUE(answers.empty());
    Step(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_THAT(answers[0].points.back(), IsNear(Vec3(0, 0, 5), 0.2));
    EXPECT_FALSE(Ask({}, {}).empty());

    answers.clear();
    requester.Request({}, {5, 0, 0}, 1);
    requester.Cancel();
    Step();
    // Switching off the requester must drop a waiting request just as Cancel does.
    requester.Request({}, {5, 0, 0}, 1);
    requester.Self().SetActive(false);
    Step(3);
    EXPECT_TRUE(answers.empty());
}

TEST_F(NavigationTest, ModifiersWidenCornersAndMarkThePathOnlyWhileEnabled) {
    Floor(60);
    // The wall runs from the floor's edge at z = -30 to z = 0, so the path has to round its free
    // end. How far it swings past 0 shows the effect of the corner radius.
    Block({0, 2, -15}, {2, 4, 30});
    const NavGraph& graph = Bake({{.seeds = {{-20, 0, 0}}}});
    auto& corners = requester.Self().Add<CornerRadiusModifier>();
    auto& alternative = requester.Self().Add<AlternativePathModifier>();
    corners.radius = 3;
    const auto furthest = [&] { return std::ranges::max(Ask({-15, 0, -20}, {15, 0, -20}), {}, &Vec3::z).z; };
    const auto marks = [&] { return std::ranges::count_if(graph.Nodes(), &NavNode::penalty); };
    EXPECT_NEAR(furthest(), 3.3f, 0.5f);
    EXPECT_GT(marks(), 0);
    // Marks a second path on top of the first, so the count of 0 below also shows that old marks
    // do not pile up.
    furthest();
    corners.SetEnabled(false);
    alternative.SetEnabled(false);
    EXPECT_LT(furthest(), 1);
    EXPECT_EQ(marks(), 0);
}

TEST_F(NavigationTest, TheCacheKeepsEverythingAndDamageIsReported) {
    Floor(40);
    Block({0, 2, 0}, {10, 4, 10});
    NavGraph& baked = Bake({{.agentRadius = 0.6f, .seeds = {{-15, 0, 0}}}, {.medium = NavSettings::Medium::Water}});
    // The tag and penalty are set by hand after baking, so they can reach the other finder only
    // through the cache.
    baked.Nodes()[3].tag = 1;
    baked.Nodes()[3].penalty = 77;
    const auto points = Ask({-15, 0, 1}, {15, 0, 1});
    finder.cacheFile = config.dataFolder / "baked" / "map.nav";
    ASSERT_TRUE(finder.SaveCache());

    PathFinder& other = Spawn<PathFinder>();
    other.cacheFile = finder.cacheFile;
    ASSERT_TRUE(other.LoadCache());
    EXPECT_EQ(other.GraphCount(), 2);
    ASSERT_EQ(other.Graph(0).Nodes().size(), baked.Nodes().size());
    EXPECT_EQ(other.Graph(0).Nodes()[3].tag, 1);
    EXPECT_EQ(other.Graph(0).Nodes()[3].penalty, 77u);
    EXPECT_EQ(other.Graph(0).Settings().agentRadius, 0.6f);
    EXPECT_EQ(Ask({-15, 0, 1}, {15, 0, 1}), points);

    // Opening for both reading and writing keeps the rest of the file. The stream is a temporary,
    // so it is flushed and closed before the next load.
    std::fstream(other.cacheFile, std::ios::in | std::ios::out).seekp(900) << "damage";
    EXPECT_FALSE(other.LoadCache());
    std::filesystem::remove(other.cacheFile);
    EXPECT_FALSE(other.LoadCache());
    // The damaged file and the missing one report one error each, and the graphs loaded earlier
    // stay in use.
    EXPECT_EQ(TakeErrors(), 2);
    EXPECT_FALSE(other.Graph(0).Nodes().empty());
}

} // namespace
} // namespace Drevolt
