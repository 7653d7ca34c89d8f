// What a battle's HUD costs the processor in each frame.
#include <benchmark/benchmark.h>

#include "content/ui/touch_kit.h"
#include "engine/input/input.h"
#include "engine/render/overlay.h"

namespace Drevolt {
namespace {

using namespace Ui;

// Stands in for a busy HUD with repeated widgets. The icons are turned by 6 degrees more each,
// from 0 to 354, so that most of them are not aligned to the axes.
void BuildHud() {
    Canvas& hud = MakeCanvas(Object::Create("Hud"));
    AddLookPad(hud, "TouchPad");
    AddJoystick(hud, "Joystick", Centered({300, 300}));
    for (int i = 0; i < 16; ++i)
        AddTouchButton(hud, "Reload", At(kBottomLeft, {i * 110, 0}, {110, 110}), "reload");
    for (int i = 0; i < 20; ++i)
        AddLabel(hud, "Readout", TopBand(40, i * 40.0f), "AK-47 <size=40>30</size>/120", kHudText);
    for (int i = 0; i < 60; ++i)
        AddIcon(hud, "Blip", At(kTopRight, {i * 5, i * 5}, {24, 24}), "blip").Self().SetLocalEuler({0, 0, i * 6});
}

void HudFrameWithKeyboard(benchmark::State& state) {
    World world({});
    BuildHud();
    // No release is posted, so the key stays down through all the measured steps.
    Input::Post(InputEvent::KeyDown("W"));
    for (auto _ : state)
        world.Step(Time::kPhysicsStep);
}
BENCHMARK(HudFrameWithKeyboard)->Unit(benchmark::kMicrosecond);

// Calls the overlay's fill directly and never steps the world, so layout and input are not in this
// figure.
void HudDrawList(benchmark::State& state) {
    World world({});
    BuildHud();
    Overlay& overlay = GetService<Overlay>();
    for (auto _ : state) {
        // The lists are emptied before each fill, so they and the triangle count below hold one
        // frame, not the sum of all iterations.
        overlay.vertices.clear();
        overlay.indices.clear();
        overlay.batches.clear();
        overlay.fill.Emit(overlay);
    }
    state.counters["triangles"] = double(overlay.indices.size()) / 3;
}
BENCHMARK(HudDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Drevolt
