#include "content/soldiers/gaits.h"

#include <fmt/format.h>

#include "content/soldiers/pieces.h"

namespace Drevolt {
namespace {

constexpr int kKeys = 32;
constexpr float kAnkleHeight = 0.09f;  ///< m
constexpr float kTrackWidth = 0.11f;   ///< m from the middle to each foot
constexpr float kHipSwing = 7;         ///< degrees
constexpr float kToePoint = 170;       ///< degrees for each metre that the foot is lifted
constexpr float kFollowThrough = 0.5f; ///< share of its backward speed that a foot keeps as it lifts and lands

struct Gait {
    explicit Gait(const Data& row)
        : pace(row["pace"].Float()), period(row["period"].Float()), contact(row["contact"].Float()),
          lift(row["lift"].Float()), drop(row["drop"].Float()), bounce(row["bounce"].Float()),
          lean(row["lean"].Float()) {}

    float pace, period, contact, lift, drop, bounce, lean;
};

/// At phase 0 the foot lands.
void PlaceFoot(KeyPose& pose, const std::string& goal, float side, const Gait& gait, Vec3 heading, float phase) {
    const float speed = gait.pace * gait.period; // m for each whole cycle
    const float half = speed * gait.contact / 2;
    float along = half - speed * phase, height = 0, pitch = 0;
    if (phase > gait.contact) {
        const float t = InverseLerp(gait.contact, 1, phase);
        along =
            Lerp(-half, half, SmoothStep(t)) - kFollowThrough * speed * (1 - gait.contact) * t * (1 - t) * (1 - 2 * t);
        height = gait.lift * std::sin(kPi * std::pow(t, 0.75f));
        pitch = kToePoint * height * (1 - t * t);
    }
    const float track = kTrackWidth * side * (1 + std::abs(heading.x)); // wider sideways, lest the legs cross
    pose[goal + ".pos"] = heading * along + Vec3{track, kAnkleHeight + height, 0};
    pose[goal] = {pitch, 0, 0};
}

ClipDesign Stride(const Gait& gait, Vec3 heading) {
    ClipDesign clip{.length = gait.period, .loop = true, .linear = true};
    for (int key = 0; key < kKeys; ++key) {
        const float phase = float(key) / kKeys;
        KeyPose& pose = clip.keys[phase * gait.period];
        PlaceFoot(pose, "LeftFootGoal", -1, gait, heading, phase);
        PlaceFoot(pose, "RightFootGoal", 1, gait, heading, Wrap(phase + 0.5f, 1));
        pose["Hips.pos"] = kDown * (gait.drop + gait.bounce * std::cos(4 * kPi * (phase - gait.contact / 2)));
        pose["Hips"] = {gait.lean * std::max(heading.z, 0.2f), kHipSwing * heading.z * std::cos(2 * kPi * phase),
                        -gait.lean * heading.x / 3};
    }
    return clip;
}

void AddStrides(AnimationDesign& design, StateDesign& state, const Data& gaits) {
    for (const Data& row : gaits.Items()) {
        const Gait gait(row);
        // Twice to each side: the body reports a backward movement with its sideways part turned round.
        for (const float degrees : {0, 45, 88, 92, 135, 180, -135, -92, -88, -45}) {
            const Vec3 heading = FromEuler(0, degrees, 0) * kForward;
            const std::string name = fmt::format("{} {} {}", state.name, gait.pace, degrees);
            design.clips[name] = Stride(gait, heading);
            state.motions.push_back({name, gait.pace * Vec2{heading.x * Sign(heading.z), heading.z}});
        }
    }
    // Slower than the slowest gait, the steps keep their beat and grow shorter.
    Gait still(gaits[0]);
    still.pace = still.lift = still.bounce = 0;
    design.clips[state.name] = Stride(still, {});
    state.motions.push_back({state.name});
}

AnimationDesign ReadDesign() {
    constexpr const char* kFile = "animations/soldier.json";
    AnimationDesign design = ReadAnimationDesign(Assets::Json(kFile), kFile);
    for (StateDesign& state : design.layers.front().states)
        if (const Data gaits = SoldierTuning()["gaits"][state.name])
            AddStrides(design, state, gaits);
    return design;
}

} // namespace

const AnimationDesign& SoldierDesign() {
    static const AnimationDesign design = ReadDesign();
    return design;
}

std::shared_ptr<const AnimationGraph> SoldierGraph() {
    static const auto graph = CompileGraph(SoldierDesign());
    return graph;
}

} // namespace Drevolt
