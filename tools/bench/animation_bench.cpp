/*
 * Measures a world step with 33 animated soldiers that share one compiled graph, once with the
 * animators marked as seen and once not. BusyDesign makes the graph and FrameOfAnimatedSoldiers
 * the bodies; both take their bone names from BoneName, so that the tracks match the objects.
 */
#include <benchmark/benchmark.h>

#include "engine/animation/animation_design.h"
#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

constexpr int kSoldiers = 33, kBones = 18, kLayers = 4;

// The first four bones have real names, the others their number: bone 5 is "5".
std::string BoneName(int bone) {
    return bone < 4 ? std::array{"Hips", "Spine", "Chest", "Head"}[bone] : std::to_string(bone);
}

/// Worse than any real soldier: every layer drives every bone, and the first blends four clips.
AnimationDesign BusyDesign() {
    AnimationDesign design{.parameters = {{"x", 0.4f}, {"y", 0.4f}}};
    ClipDesign& sway = design.clips["sway"] = {.length = 1, .loop = true};
    for (int bone = 0; bone < kBones; ++bone)
        sway.tracks[BoneName(bone)] = {{0, {20, 0, 0}}, {0.5f, {-20, 10, 0}}};
    design.layers.assign(kLayers, {.weight = 0.5f, .states = {{"sway", {{"sway"}}}}});
    // With x and y both at 0.4 the blend point lies inside the square of the four clips, not on a
    // corner.
    design.layers[0].states = {
        {"move", {{"sway", {0, 0}}, {"sway", {1, 0}}, {"sway", {0, 1}}, {"sway", {1, 1}}}, {"x", "y"}}};
    design.layers.back().additive = true;
    return design;
}

void FrameOfAnimatedSoldiers(benchmark::State& state) {
    World world({});
    const auto graph = CompileGraph(BusyDesign());
    for (int soldier = 0; soldier < kSoldiers; ++soldier) {
        Object& body = Object::Create("Soldier");
        Object* parent = &body;
        // Every fourth bone hangs from the body and the others from the bone before, so 18 bones
        // make four chains of four and one of two.
        for (int bone = 0; bone < kBones; ++bone)
            parent = &(bone % 4 == 0 ? body : *parent).AddChild(BoneName(bone), {0, 0.2f, 0});
        Animator& animator = body.Add<Animator>(graph);
        animator.gaze = {.point = {30, 10, 100}, .weight = 1};
        animator.seen = state.range() != 0;
    }
    for (auto _ : state)
        world.Step(Time::kPhysicsStep);
}
BENCHMARK(FrameOfAnimatedSoldiers)->ArgName("seen")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Drevolt
