// What a battle asks of physics and navigation, one cost at a time.
#include <benchmark/benchmark.h>

#include "engine/math/random.h"
#include "engine/navigation/nav_graph.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/world.h"
#include "support/physics_scenes.h"

namespace Drevolt {
namespace {

using namespace Sample;

constexpr float kMapSize = 450;
constexpr int kHitBoxLayer = 8;

// The height comes from the same function that shapes the terrain, so the point lies on the
// surface. Staying within 200 of the origin on both axes keeps it away from the edge of the map.
Vec3 OnTheGround() {
    const float x = Random::Range(-200, 200), z = Random::Range(-200, 200);
    return {x, Hills(x, z), z};
}

/// Hills with 200 houses and walls.
struct Map {
    Map() {
        Terrain(kMapSize, Hills);
        const auto mesh = CubeMesh();
        for (int i = 0; i < 200; ++i) {
            Object& house = Place(OnTheGround());
            house.SetLocalScale({Random::Range(1, 12), 8, Random::Range(4, 12)});
            house.SetEuler({0, Random::Range(0, 90), 0});
            house.Add<MeshCollider>(mesh);
        }
        // One step before any measurement lets the world take in the new colliders.
        Step();
    }
    void Step() { world.Step(Time::kPhysicsStep); }

    // Members are initialised before the constructor's body runs, so the world exists when the
    // terrain and houses are made.
    World world{{}};
};

// The random point is drawn inside the timed loop, so its small cost is part of the figure. The
// same holds for SightLine and FindRoute.
void GroundRay(benchmark::State& state) {
    Map map;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({OnTheGround() + kUp * 1.5f, kDown}, 15));
}

// The line runs from 1.6 above one random point to 1 above another, so it may be over 500 long or
// very short.
void SightLine(benchmark::State& state) {
    Map map;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::CastLine(OnTheGround() + kUp * 1.6f, OnTheGround() + kUp));
}

/// A frame in which 24 soldiers' 264 hit boxes all move and a bullet looks for them.
void MovingHitBoxes(benchmark::State& state) {
    Map map;
    std::vector<Object*> soldiers;
    for (int i = 0; i < 24; ++i) {
        soldiers.push_back(&Place(OnTheGround(), kHitBoxLayer));
        for (int bone = 0; bone < 11; ++bone)
            soldiers.back()
                ->AddChild("Bone", Random::InUnitSphere())
                .Add<CapsuleCollider>(0.1f, 0.5f)
                .SetRole(ColliderRole::QueryOnly);
    }
    for (auto _ : state) {
        // Moving the root carries its eleven child capsules along, and the small turn bends the
        // path into a curve.
        for (Object* soldier : soldiers)
            soldier->SetPose(soldier->Position() + soldier->Forward() * 0.06f,
                             soldier->Rotation() * FromEuler(0, 1, 0));
        // The ray is cast after the moves and before the step, so it meets boxes that have just
        // changed place.
        benchmark::DoNotOptimize(Physics::Raycast({OnTheGround() + kUp, kForward}, 10));
        map.Step();
    }
}

/// The mean step while 16 ragdolls fall, land and settle.
void FallingRagdolls(benchmark::State& state) {
    Map map;
    Refs<Object> roots;
    int frame = 0;
    for (auto _ : state) {
        // A new round starts at frames 0, 90, 180 and so on. Swapping the list for an empty one
        // first lets the loop below fill it again from zero.
        if (frame++ % 90 == 0) {
            for (Object* root : std::exchange(roots, {}))
                root->Destroy();
            while (roots.size() < 16) {
                roots.push_back(Place(OnTheGround() + kUp * 0.2f));
                Humanoid(*roots.back()).bodies[0]->AddForce(Random::Direction() * 150.0f, ForceKind::Impulse);
            }
        }
        map.Step();
    }
}

// Three cars and three tanks are given their drive once, before the timing; the loop only steps
// the world.
void SixVehicles(benchmark::State& state) {
    Map map;
    for (int i = 0; i < 3; ++i) {
        const Chassis car = Car(OnTheGround() + kUp);
        car.Drive(150, 150);
        car.Steer(25);
        Tank(OnTheGround() + kUp).Drive(7000, 0);
    }
    for (auto _ : state)
        map.Step();
}

void CapsuleMove(benchmark::State& state) {
    Map map;
    auto& capsule = Place(kUp * 3.0f).Add<CharacterCapsule>();
    float heading = 0;
    // A velocity of 10 down and 4 ahead is cut to a sixtieth of a second, about 0.17 and 0.07 for
    // each move. The heading grows by 0.1 degrees a move, so a full circle takes 3600 moves and
    // the capsule does not simply run off the map.
    for (auto _ : state)
        capsule.Move(FromEuler(0, heading += 0.1f, 0) * Vec3{0, -10, 4} / 60.0f);
}

void BakeGraph(benchmark::State& state) {
    Map map;
    for (auto _ : state)
        state.counters["nodes"] = double(NavGraph::Bake({.seeds = {{220, 0, 220}}})->Nodes().size());
}

void FindRoute(benchmark::State& state) {
    Map map;
    // The graph is baked before the loop, so only the search for routes is timed.
    const auto graph = NavGraph::Bake({.seeds = {{220, 0, 220}}});
    for (auto _ : state)
        benchmark::DoNotOptimize(graph->FindRoute(OnTheGround(), OnTheGround()));
}

BENCHMARK(GroundRay)->Unit(benchmark::kMicrosecond);
BENCHMARK(SightLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(MovingHitBoxes)->Unit(benchmark::kMicrosecond);
// 900 frames are ten whole rounds of 90, so the mean weighs falling and settling alike in each
// run.
BENCHMARK(FallingRagdolls)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(SixVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK(CapsuleMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BakeGraph)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FindRoute)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
} // namespace Drevolt
