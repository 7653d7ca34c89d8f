/*
 * Checks in which order hooks, routines, timed calls, jobs and loads run, and what ends them. The
 * tests build objects in the fixture's world and move time by hand with Step or Run. Hook order is
 * read from a log that Witness components write to, the rest from counters, and a Ref turns false
 * once its object is gone.
 */
#include "engine/scene/jobs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/scene/tween.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using testing::ElementsAre;

class LifecycleTest : public WorldTest {
protected:
    // Witnesses refer to log, which would be destroyed before the base's world; ending the world
    // here lets them write their last hooks.
    ~LifecycleTest() override { world.reset(); }
    // Empties log, so the next check sees only newer entries.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

/// Writes its hooks down.
class Witness : public Component {
public:
    Witness(std::vector<std::string>& log, std::string prefix = "") : log_(log), prefix_(std::move(prefix)) {}

private:
    void Note(const char* hook) { log_.push_back(prefix_ + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::vector<std::string>& log_;
    std::string prefix_;
};

TEST_F(LifecycleTest, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const Template recipe("Thing", [&](Object& root) {
        root.AddChild("Child").Add<Witness>(log);
        log.push_back("built");
    });
    // Inspect runs the builder but wakes no component.
    recipe.Inspect();
    EXPECT_THAT(TakeLog(), ElementsAre("built"));

    const Ref<Object> thing = recipe.Instantiate();
    const Ref<Witness> witness = thing->GetInTree<Witness>();
    EXPECT_THAT(TakeLog(), ElementsAre("built", "create", "enable"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("start", "physics", "frame", "late"));

    // The step while inactive adds nothing, and start does not come again. A destroyed object
    // still lives through the next frame, so its frame hooks precede the last disable and destroy.
    thing->SetActive(false);
    Step();
    thing->SetActive(true);
    thing->Destroy();
    EXPECT_TRUE(witness);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("disable", "enable", "physics", "frame", "late", "disable", "destroy"));

    // New objects may reuse the freed slots, and the old references must not take them for their
    // own.
    for (int i = 0; i < 4; ++i)
        Object::Create("Takes a freed slot");
    EXPECT_FALSE(thing);
    EXPECT_FALSE(witness);
}

TEST_F(LifecycleTest, ASceneLoadCreatesThenTellsThenStartsAndKeepsPersistentObjects) {
    Scenes::Add("Next", [&] {
        Object::Create("A").Add<Witness>(log, "a ");
        Object::Create("B").Add<Witness>(log, "b ");
    });
    const Ref<Object> kept = Object::Create("Kept"), dropped = Object::Create("Dropped");
    kept->KeepAcrossScenes();
    Scenes::Loaded().Subscribe(kept, [&](const SceneInfo& scene) { log.push_back("first " + scene.name); });
    Scenes::Loaded().Subscribe(dropped, [&](const SceneInfo&) { log.push_back("never"); });
    Scenes::Loaded().Subscribe(kept, [&](const SceneInfo&) { log.push_back("second"); });

    const auto load = Scenes::LoadAsync("Next");
    load->allowActivation = false;
    Step(5);
    EXPECT_EQ(load->progress, SceneLoad::kReady);
    EXPECT_TRUE(dropped);

    load->allowActivation = true;
    Step(2);
    // Eight entries are four from creation, two from subscribers and two starts; later frame hooks
    // are cut off.
    log.resize(8);
    EXPECT_THAT(
        log, ElementsAre("a create", "a enable", "b create", "b enable", "first Next", "second", "a start", "b start"));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

// Counts at once, then every half second until stopped. It keeps a reference to ticks, which must
// outlive it.
Routine Count(int& ticks, std::function<void()> each = {}) {
    while (true) {
        ++ticks;
        if (each)
            each();
        co_await WaitSeconds(0.5f);
    }
}

TEST_F(WorldTest, ARoutineOutlivesDisablingButNotItsObject) {
    const std::vector<std::pair<std::function<void(Component&)>, int>> cases = {
        {[](Component&) {}, 3},
        {[](Component& c) { c.SetEnabled(false); }, 3},
        {[](Component& c) { c.Self().SetActive(false), c.Self().SetActive(true); }, 1},
        {[](Component& c) { c.Self().Destroy(); }, 1},
    };
    // Undisturbed, Run(1) gives ticks at 0, 0.5 and 1, so 3. Switching the object off ends the
    // routine for good, even if it is on again at once.
    for (const auto& [disturb, expected] : cases) {
        int ticks = 0;
        const Ref<Component> owner = Spawn<Component>();
        const RoutineHandle handle = owner->StartRoutine(Count(ticks));
        EXPECT_EQ(ticks, 1);
        disturb(*owner);
        Run(1);
        EXPECT_EQ(ticks, expected);
        // ticks dies with this pass, and a running routine would still write to it.
        handle.Stop();
    }
}

TEST_F(WorldTest, ARoutineMayStopItselfAndThoseWhoWaitForItGoOn) {
    Component& owner = Spawn<Component>();
    int ticks = 0;
    const RoutineHandle counting = owner.StartRoutine(Count(ticks, [&] {
        if (ticks == 2)
            owner.StopRoutines();
    }));
    int waits = 0;
    // co_await binds tighter than the comma, so done rises only after the wait.
    const auto waitFor = [](RoutineHandle handle, int& done) -> Routine { co_await handle.Ended(), ++done; };
    const auto waitTwice = [&]() -> Routine {
        co_await waitFor(counting, waits);
        // counting has already ended by now, and this wait must pass straight through.
        co_await waitFor(counting, waits);
    };
    Spawn<Component>().StartRoutine(waitTwice());
    Run(0.4f);
    EXPECT_EQ(waits, 0);
    Run(0.1f);
    EXPECT_EQ(waits, 2);
    Run(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(WorldTest, InvocationsGoOnWhileInactiveAndStandStillWithGameTime) {
    Component& owner = Spawn<Component>();
    int waves = 0, cancelled = 0;
    float fade = 0;
    owner.InvokeRepeating("Wave", 1, 0.5f, [&] { ++waves; });
    owner.Invoke("Other", 1, [&] { ++cancelled; });
    owner.CancelInvoke("Other");
    owner.Self().SetActive(false);
    // The calls fall at 1, 1.5 and 2 seconds.
    Run(2);
    EXPECT_EQ(waves, 3);

    Time::SetScale(0);
    Tween::To(&owner, 0.0f, 4.0f, 1, [&](float value) { fade = value; }).Unscaled();
    Run(2);
    EXPECT_EQ(fade, 4);

    Time::SetScale(1);
    // The next wave is due in half a second, so this long frame must count for less than that in
    // game time.
    world->Step(60); // a slow load
    owner.Self().Destroy();
    Run(2);
    EXPECT_EQ(waves, 3);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(WorldTest, JobsAndLoadsArriveOnTheNextFrameForThoseWhoStillExist) {
    int sum = 0, arrivals = 0;
    Job job([&] { sum = 42; });
    Resources::Provide<int>("numbers/", [](const std::string& name) { return std::make_shared<int>(std::stoi(name)); });
    const AssetReference<int> seven("numbers/7");
    Object& leaver = Object::Create("Leaver");
    leaver.Destroy();
    const Owner gone = leaver;
    EXPECT_FALSE(job.IsDone());
    Step();
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(sum, 42);

    // A and B get 7 each, making 14; a call for gone would make 21.
    for (const Owner& owner : {Owner(Object::Create("A")), gone, Owner(Object::Create("B"))})
        seven.LoadAsync(owner, [&](std::shared_ptr<int> number) { arrivals += *number; });
    Step();
    EXPECT_EQ(arrivals, 14);
}

TEST_F(WorldTest, ChildrenFollowTheirParentAndKeepTheirPlaceWhenAdopted) {
    Object& parent = Object::Create("Parent");
    Object& child = parent.AddChild("Arm").AddChild("Hand", {0, 0, 1});
    child.Position();
    // The turn takes (0, 0, 1) to (1, 0, 0); doubled and moved by 1 that is (3, 0, 0).
    parent.SetPose({1, 0, 0}, FromEuler(0, 90, 0));
    parent.SetLocalScale(Vec3(2));
    EXPECT_THAT(child.Position(), IsNear(Vec3(3, 0, 0), 1e-5f));
    EXPECT_EQ(parent.Find("Arm/Hand"), &child);

    // Leaving the parent keeps the place and size in the world.
    child.SetParent(nullptr);
    parent.SetPosition({9, 9, 9});
    EXPECT_THAT(child.Position(), IsNear(Vec3(3, 0, 0), 1e-5f));
    EXPECT_THAT(child.Scale(), IsNear(Vec3(2), 1e-5f));
}

} // namespace
} // namespace Drevolt
