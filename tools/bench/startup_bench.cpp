// What a player waits for, on the wall clock: from starting the game to its menu, and from the menu to a battle.
// The world runs as the shipped program runs it, on real time and drawing every frame.
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "core/flow/system_core.h"
#include "engine/platform/temporary_folder.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(60);

WorldConfig RealTimeConfig(const TemporaryFolder& data) {
    return {.repeatable = false, .sound = false, .dataFolder = data.Path()};
}

/// Steps on real time until the scene is active and has drawn its first frame; gives the seconds it took.
double SecondsUntilScene(World& world, const std::string& scene) {
    const auto start = Clock::now();
    auto lastFrame = start;
    for (bool reached = false; !reached;) {
        reached = Scenes::Active().name == scene;
        const auto now = Clock::now();
        world.Step(std::chrono::duration<float>(now - lastFrame).count(), true);
        lastFrame = now;
        if (now - start > kPatience)
            throw std::runtime_error("the scene " + scene + " never came");
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BootToMenu(benchmark::State& state) {
    for (auto _ : state) {
        const TemporaryFolder data;
        const auto start = Clock::now();
        World world(RealTimeConfig(data));
        BootGame({.ads = false});
        SecondsUntilScene(world, kMenuScene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BootToMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void MenuToBattle(benchmark::State& state, const char* map) {
    const TemporaryFolder data;
    World world(RealTimeConfig(data));
    BootGame({.ads = false});
    SecondsUntilScene(world, kMenuScene);
    for (auto _ : state) {
        SystemCore::instance->TravelTo(map);
        state.SetIterationTime(SecondsUntilScene(world, map));
        SystemCore::instance->TravelTo(kMenuScene);
        SecondsUntilScene(world, kMenuScene);
    }
}
BENCHMARK_CAPTURE(MenuToBattle, city, "city")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MenuToBattle, winterland, "winterland")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MenuToBattle, coast, "coast")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MenuToBattle, outpost, "War_Snow_Small")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MenuToBattle, depot, "depot")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Drevolt
