/*
 * Writes small animation designs as JSON, compiles them into graphs and plays them on a skeleton
 * of seven plain objects, whose bones are then read as the world steps. The tests cover how keys,
 * layers, blends and fades shape a pose, how parameters and triggers move a layer between states,
 * and when events are raised. Gaze is tried on an empty graph, where nothing else turns the bones.
 * The last test needs no skeleton: it feeds in faulty designs and reads the error messages.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_design.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::shared_ptr<const AnimationGraph> Graph(const std::string& json) {
    // The name goes to the parser as well as to the reader, so that a fault found by either can
    // name the file.
    return CompileGraph(ReadAnimationDesign(Data::Parse(json, "moves.json"), "moves.json"));
}

class AnimatorTest : public WorldTest {
protected:
    Animator& Animate(const std::string& json) { return body.Add<Animator>(Graph(json)); }
    // Wrapped around zero: a bone at 270 degrees reads as -90.
    static float Yaw(const Object& bone) { return DeltaAngle(0, bone.LocalEuler().y); }

    // Each bone is added to one declared before it, so the order of these fields matters.
    Object& body = Object::Create("Body");
    Object& hips = body.AddChild("Hips", {0, 1, 0});
    Object& spine = hips.AddChild("Spine", {0, 0.1f, 0});
    Object& chest = spine.AddChild("Chest", {0, 0.2f, 0});
    Object& head = chest.AddChild("Head", {0, 0.3f, 0});
    Object& leftLeg = hips.AddChild("LeftLeg");
    Object& rightLeg = hips.AddChild("RightLeg");
};

TEST_F(AnimatorTest, PassesThroughItsKeysRelativeToTheRestPoseWithoutOvershooting) {
    // Turned before the animator is added, so that these 10 degrees belong to the rest pose to
    // which the keys are added.
    head.SetLocalEuler({0, 10, 0});
    // "Tail" names no bone of this body and must be passed over without harm.
    Animate(R"({"poses": {"turned": {"Head": [0, 40, 0], "Hips.pos": [0, -0.5, 0], "Head.scale": 2, "Tail": [1, 2, 3]}},
                "clips": {"turn": {"keys": {"0": {}, "0.5": "turned", "1": "turned", "1.5": {"Head": [0, -20, 0]}}}},
                "layers": [{"states": {"turn": "turn"}}]})");
    Run(0.5f);
    EXPECT_THAT(hips.LocalPosition(), IsNear(Vec3(0, 0.5f, 0), 0.001f));
    EXPECT_THAT(head.LocalScale(), IsNear(Vec3(2), 0.001f));
    Run(0.25f);
    // Halfway between two equal keys the head must stay at 10 + 40; a curve that overshoots would
    // carry it past 50.
    EXPECT_NEAR(Yaw(head), 50, 0.01f);
    Run(2);
    // Long after the last key the clip holds it: 10 - 20 = -10. Hips and scale are not named there
    // and are back at rest.
    EXPECT_NEAR(Yaw(head), -10, 0.01f);
    EXPECT_THAT(hips.LocalPosition(), IsNear(Vec3(0, 1, 0), 0.001f));
    EXPECT_THAT(head.LocalScale(), IsNear(Vec3(1), 0.001f));
}

TEST_F(AnimatorTest, LoopsMirroredStepsAndFullTurns) {
    Animate(R"({"poses": {"step": {"LeftLeg": [0, 30, 0]}},
                "clips": {"walk": {"loop": true, "length": 1, "keys": {"0": "step", "0.5": {"mirror": "step"}},
                                   "tracks": {"Head": {"0": [0, 0, 0], "1": [0, 360, 0]}}}},
                "layers": [{"states": {"walk": "walk"}}]})");
    Run(1.5f);
    // 1.5 s into a loop of 1 s is the key at 0.5, where the left leg's 30 degrees appear on the
    // right leg with the sign turned.
    EXPECT_NEAR(Yaw(rightLeg), -30, 0.1f);
    EXPECT_NEAR(Yaw(leftLeg), 0, 0.1f);
    Run(0.25f);
    // At 0.75 the leg is halfway from rest to the key at 0, which follows again at the end of the
    // loop: 15 degrees.
    EXPECT_NEAR(Yaw(leftLeg), 15, 0.1f) << "on its way back to the first key";
    // Three quarters of 360 degrees are 270, read as -90. Taking the shorter way between its keys
    // would leave the head still.
    EXPECT_NEAR(Yaw(head), -90, 0.1f) << "a spin keeps an even speed";
}

TEST_F(AnimatorTest, MixesLayersByWeightMaskAndAddition) {
    Animator& animator = Animate(R"({
        "poses": {"low": {"Hips": [0, 10, 0], "Head": [0, 10, 0], "Chest": [0, 10, 0]},
                  "high": {"Hips": [0, 50, 0], "Head": [0, 50, 0]}, "nod": {"Head": [0, 8, 0]}},
        "layers": [{"states": {"a": "low"}}, {"mask": "Spine", "states": {"a": "high"}},
                   {"additive": true, "weight": 0.5, "states": {"a": "nod"}}]})");
    // The upper layer draws the head from 10 towards 50 by its weight, and the additive one puts
    // half of 8 on top: at 0.5 that makes 30 + 4 = 34.
    for (auto [weight, headYaw] : {std::pair{1.0f, 54.0f}, {0.5f, 34.0f}, {0.0f, 14.0f}}) {
        animator.SetLayerWeight(1, weight);
        Step();
        EXPECT_NEAR(Yaw(head), headYaw, 0.05f);
        EXPECT_NEAR(Yaw(hips), 10, 0.05f) << "outside the mask";
        EXPECT_NEAR(Yaw(chest), 10, 0.05f) << "not named by the upper layer";
    }
}

TEST_F(AnimatorTest, BlendsClipsByWhereTheParametersLie) {
    Animator& animator = Animate(R"({"parameters": {"x": 0, "y": 0},
        "poses": {"still": {}, "ahead": {"Head.pos": [0, 0, 1]}, "left": {"Head.pos": [-1, 0, 0]}, "right": {"mirror": "left"}},
        "layers": [{"states": {"move": {"blend": ["x", "y"],
            "clips": [["still", 0, 0], ["ahead", 0, 2], ["left", -2, 0], ["right", 2, 0]]}}}]})");
    // {0, 0.5} lies a quarter of the way to "ahead" and takes a quarter of its offset. {9, 0} lies
    // beyond "right" and gets no more than that clip, while {2, 2} is shared equally by "ahead"
    // and "right".
    const std::pair<Vec2, Vec3> cases[] = {{{0, 0}, {}},
                                           {{0, 0.5f}, {0, 0, 0.25f}},
                                           {{-1, 0}, {-0.5f, 0, 0}},
                                           {{9, 0}, {1, 0, 0}},
                                           {{2, 2}, {0.5f, 0, 0.5f}}};
    for (auto [movement, offset] : cases) {
        animator.SetFloat("x", movement.x);
        animator.SetFloat("y", movement.y);
        Step();
        EXPECT_THAT(head.LocalPosition(), IsNear(Vec3(0, 0.3f, 0) + offset, 0.001f));
    }
}

TEST_F(AnimatorTest, FadesWithoutAJumpEvenWhenInterrupted) {
    Animator& animator = Animate(R"({"poses": {"a": {"Head": [0, 60, 0]}, "b": {"Head": [0, -60, 0]}},
                                     "layers": [{"states": {"a": "a", "b": "b", "none": {}}}]})");
    Step();
    // Each fade is given half a second but only twelve frames before the next begins, so it starts
    // from a pose that is itself a mixture. The repeated "none" at the end lets the head come to
    // rest.
    for (const char* state : {"b", "none", "a", "b", "a", "none", "none", "none"}) {
        animator.CrossFade(state, 0.5f);
        for (int frame = 0; frame < 12; ++frame) {
            const float before = Yaw(head);
            Step();
            // The two poses are 120 degrees apart, so a cut from one to the other would far exceed
            // this limit.
            EXPECT_NEAR(Yaw(head), before, 7) << state;
        }
    }
    EXPECT_NEAR(Yaw(head), 0, 0.01f);

    animator.Play("b");
    // An unknown state is reported as one error and leaves "b" playing.
    animator.Play("missing");
    Step();
    EXPECT_NEAR(Yaw(head), -60, 0.01f);
    EXPECT_EQ(TakeErrors(), 1);
}

TEST_F(AnimatorTest, KeepsToTheFirstTransitionThatHolds) {
    Animator& animator = Animate(R"({"parameters": {"dead": false, "seat type": 0, "speed": 0},
        "layers": [{"states": {"idle": {}, "run": {}, "drive": {}, "dead": {}}, "transitions": [
            {"to": "dead", "when": "dead"}, {"to": "drive", "when": "seat type == 2"},
            {"to": "run", "when": "speed > 0.1 & !dead"}, {"to": "idle"}]}]})");
    // The changes add up from row to row: when "dead" returns to 0, the seat type is still 2 and
    // so "drive" comes back. The undeclared parameter must change nothing.
    const std::tuple<ParameterId, float, const char*> changes[] = {
        {"speed", 1, "run"},  {"seat type", 1, "run"},    {"seat type", 2, "drive"}, {"dead", 1, "dead"},
        {"dead", 0, "drive"}, {"undeclared", 1, "drive"}, {"seat type", 0, "run"},   {"speed", 0, "idle"}};
    for (auto [parameter, value, state] : changes) {
        animator.SetFloat(parameter, value);
        // The second frame shows that the state is kept, and not left again for a later transition
        // whose condition also holds.
        for (int frame = 0; frame < 2; ++frame) {
            Step();
            EXPECT_EQ(animator.StateName(), state);
        }
    }
}

// A reload opens the gun once, passes on to "shell" by itself and loops there until "done". The
// length of "shell" comes from the parameter "time", and "reload" is awaited by both layers.
constexpr const char* kShotgun = R"({"triggers": ["reload", "done"], "parameters": {"time": 0},
    "clips": {"open": {"length": 0.2, "events": {"0": "Open", "0.2": "Opened"}},
              "shell": {"loop": true, "length": 0.5, "base": {"Head": [0, 30, 0]}, "events": {"0.4": "NewShell"}}},
    "layers": [{"states": {"idle": {}, "open": {"clip": "open", "next": "shell"}, "shell": {"clip": "shell", "length": "time"}},
                "transitions": [{"to": "open", "when": "reload"}, {"from": "shell", "to": "idle", "when": "done"}]},
               {"states": {"idle": {}, "busy": {}}, "transitions": [{"to": "busy", "when": "reload"}]}]})";

TEST_F(AnimatorTest, RaisesEachEventOnceAndInOrderEvenUnseen) {
    Animator& animator = Animate(kShotgun);
    // Unseen, the bones are not posed, so the head stays at 0 below although "shell" would turn it
    // by 30; states and events must go on all the same.
    animator.seen = false;
    std::vector<std::string> heard;
    for (const char* event : {"Open", "Opened", "NewShell"})
        animator.OnEvent(event, &body, [&, event] { heard.push_back(event); });
    animator.OnStateEntered("shell", &body, [&] { heard.push_back("entered"); });
    // Subscribed after the recorder and relying on being called after it, so that the count
    // includes the shell just heard. The second shell ends the reload.
    animator.OnEvent("NewShell", &body, [&] { animator.SetBool("done", std::ranges::count(heard, "NewShell") == 2); });

    animator.SetTrigger("reload");
    Run(0.9f);
    EXPECT_EQ(Yaw(head), 0);
    EXPECT_EQ(animator.StateName(1), "busy") << "one trigger moves both layers";
    Run(2);
    EXPECT_THAT(heard, ElementsAre("Open", "Opened", "entered", "NewShell", "NewShell"));
    EXPECT_EQ(animator.StateName(), "idle");
}

TEST_F(AnimatorTest, StretchesAClipAndMissesNoEventInALongFrame) {
    Animator& animator = Animate(kShotgun);
    int shells = 0;
    animator.OnEvent("NewShell", &body, [&] { ++shells; });
    // The loop is squeezed to 0.025 s with its event at four fifths, so one frame of 0.1 s passes
    // it at 0.02, 0.045, 0.07 and 0.095 s.
    animator.SetFloat("time", 0.025f);
    animator.Play("shell");
    world->Step(0.1f);
    EXPECT_EQ(shells, 4);
}

TEST_F(AnimatorTest, StandsStillWhileDisabledOrPausedAndStartsAfreshAfterBeingPutAway) {
    Animator& animator = Animate(kShotgun);
    animator.Play("shell");
    animator.SetEnabled(false);
    Step(5);
    animator.SetEnabled(true);
    Time::SetScale(0);
    Step(5);
    EXPECT_EQ(animator.StateName(), "shell");
    // Neither the frames spent disabled nor those at time scale 0 may move the clip forward.
    EXPECT_EQ(animator.StateProgress(), 0);

    // Raised just before the body is put away: the waiting trigger must be forgotten along with
    // the state, or the animator would go to "open" and not "idle".
    animator.SetTrigger("reload");
    body.SetActive(false);
    body.SetActive(true);
    Step();
    EXPECT_EQ(animator.StateName(), "idle");
    EXPECT_NEAR(Yaw(head), 0, 0.01f);
}

TEST_F(AnimatorTest, GazeAimsTheChestOrOnlyTheHeadAndNeverPilesUp) {
    Animator& animator = Animate("{}");
    body.SetEuler({0, 120, 0});
    const Vec3 aim = FromEuler(-35, 160, 0) * kForward;
    // This point lies 55 to the side for every 100 ahead, an angle of about 28.8 degrees. With
    // that same angle given as sideAngle, the chest has to face along the aim and not at the
    // point.
    const Vec3 beside = 100.0f * aim + 55.0f * Normalized(Cross(kUp, aim));

    animator.gaze = {.point = beside, .weight = 1, .sideAngle = std::atan(0.55f) * kRadToDeg};
    // No clip resets the bones here, so a turn added to that of the frame before would show after
    // ten steps.
    Step(10);
    EXPECT_LT(Angle(chest.Forward(), aim), 1.5f);
    EXPECT_NEAR(chest.Right().y, 0, 0.01f) << "no roll";

    // Without body weight the head alone has to make the whole turn.
    animator.gaze = {.point = 100.0f * aim, .weight = 1, .bodyWeight = 0};
    Step(10);
    EXPECT_LT(Angle(head.Forward(), aim), 1.5f);
    EXPECT_LT(Angle(chest.Forward(), body.Forward()), 0.1f);

    // Called within the step before the gaze is applied, so a change made here counts in the same
    // frame.
    animator.beforeGaze.Subscribe(&body, [&] { animator.gaze.weight = 0; });
    Step();
    EXPECT_LT(Angle(head.Forward(), body.Forward()), 0.1f);
}

TEST(AnimationDesignTest, NamesTheFileAndWhatIsWrong) {
    // Each faulty design is paired with words its message must contain: the path to the wrong
    // entry, joined by dots, or the name that could not be found.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"poses": {"a": "b", "b": "a"}})", "made from itself"},
        {R"({"poses": {"a": {"Head": [1, 2]}}})", "poses.a.Head"},
        {R"({"clips": {"a": {"keys": {"soon": {}}}}})", "clips.a.keys.soon"},
        {R"({"clips": {"a": {"lop": true}}})", "clips.a.lop"},
        {R"({"layers": [{"states": {"a": "wlak"}}]})", "unknown clip \"wlak\""},
        {R"({"layers": [{"states": {"a": {"next": "b"}}}]})", "unknown state \"b\""},
        {R"({"layers": [{"states": {"a": {}}, "transitions": [{"to": "a", "when": "!x"}]}]})",
         "unknown parameter \"x\""}};
    for (auto [json, problem] : cases)
        EXPECT_THAT([json = json] { Graph(json); },
                    ThrowsMessage<AssetError>(testing::AllOf(HasSubstr("moves.json"), HasSubstr(problem))));
}

} // namespace
} // namespace Drevolt
