/*
 * Measures a world step over many objects whose one component does almost nothing, which shows the
 * cost of the scene itself.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

class Spinner : public Component {
    void OnFrame() override { Self().RotateLocally({0, 1, 0}); }
};

void FrameOfSpinningObjects(benchmark::State& state) {
    World world({});
    // The count comes from the Arg given at the registration, here 1000.
    for (int i = 0; i < state.range(); ++i)
        Object::Create("Spinner").Add<Spinner>();
    for (auto _ : state)
        world.Step(Time::kPhysicsStep);
}
BENCHMARK(FrameOfSpinningObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Drevolt
