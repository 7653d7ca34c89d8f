// A frame at the budget of a map, 120k triangles in 400 draws at 1280 x 720, at each quality level.
#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/models/model.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

// The grove is merged into one mesh, built once and placed 400 times, so the number of draws
// follows the number of groves.
void PlantForest() {
    constexpr int kGroves = 400;
    ModelBuilder().Add(Shapes::Box({900, 1, 900}), {.at = {0, -0.5f, 0}}).Build().AddTo(Object::Create("Ground"));
    ModelBuilder grove = Model::Load("scenery/oak")->Flattened();
    for (float x : {-4.0f, 4.0f})
        grove.Add(Model::Load("scenery/pine")->Flattened(), Placement({x, 0, 2}));
    grove.Add(Shapes::Sphere(Vec3{1}, 10), {.at = {2, 0, -2}});
    const ModelMesh built = grove.Build();

    Generator random;
    for (int i = 0; i < kGroves; ++i) {
        // The square root spreads the groves evenly over a wedge that widens with distance: number
        // 0 stands at 25, number 100 at 162.5 and the last just short of 300. The sideways range
        // keeps them within about 31 degrees of the z axis.
        const float distance = 25 + 275 * std::sqrt(float(i) / kGroves);
        built.AddTo(Object::Create("Grove")).Self().SetPosition({random.Range(-0.6f, 0.6f) * distance, 0, distance});
    }
}

void DrawFrame(benchmark::State& state) {
    World world({});
    Graphics::SetQuality(int(state.range(0)));
    Object::Create("Sun").Add<Light>(Light::Kind::Sun).Self().SetEuler({40, 60, 0});
    Camera& camera = Object::Create("Camera").Add<Camera>();
    camera.fieldOfView = 40;
    camera.Self().SetPosition({0, 2, 0});
    PlantForest();
    // One frame is drawn before the timing, so that the costs of a first draw stay out of it.
    world.Draw();

    for (auto _ : state)
        world.Step(Time::kPhysicsStep, true);
    // These counts are of the last frame drawn, not sums over the run.
    state.counters["triangles"] = Graphics::LastFrame().triangles;
    state.counters["draws"] = Graphics::LastFrame().draws;
}
BENCHMARK(DrawFrame)->DenseRange(0, Graphics::kHighestQuality)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Drevolt
