/*
 * Runs the scene for a set time and compares particle counts, drawn colours and draw calls with
 * what rate, speed and lifetime predict. Each test builds on the time already run, so the order of
 * Run, Step and ColorOf matters.
 */
#include "drawing_test.h"
#include "engine/data/assets.h"
#include "engine/render/effects/particles.h"
#include "engine/render/effects/ribbons.h"
#include "engine/render/graphics.h"

namespace Drevolt {
namespace {

class EffectsTest : public DrawingTest {
protected:
    static ParticleSystem& AddEffect(Object& object, const std::string& json) {
        return object.Add<ParticleSystem>(ParticleEffect::FromData(Data::Parse(json, "effect")));
    }
};

TEST_F(EffectsTest, ALoopEmitsAtItsRateUntilStoppedWithItsParent) {
    constexpr const char* kLoop = R"({"loop": true, "emitters": [{"rate": 20, "life": 2}, {"rate": 10, "life": 2}]})";
    ParticleSystem& parent = AddEffect(Object::Create("Fire"), kLoop);
    ParticleSystem& child = AddEffect(parent.Self().AddChild("Smoke"), kLoop);
    parent.Play();
    parent.SetEmissionRate(0);
    Run(1);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_NEAR(child.ParticleCount(), 30, 2);
    // The result fits 50 for the first emitter while the second keeps its ratio to it, even after
    // a rate of 0: 50 + 50 * 10 / 20 = 75.
    parent.SetEmissionRate(50);
    Run(1);
    EXPECT_NEAR(parent.ParticleCount(), 75, 2);

    parent.Stop();
    Run(1);
    EXPECT_TRUE(child.IsPlaying());
    // The last particles live 2 s past the stop: 1 s after it the child still plays, at 2.1 s it
    // is done.
    Run(1.1f);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(EffectsTest, ABurstFliesWithoutBeingDrawnAndTakesItsObjectWithIt) {
    for (std::string look : {"drop", "cube"}) {
        const Ref<Object> object = Object::Create("Burst");
        object->SetPose({0, 0, 12}, LookRotation(kRight));
        ParticleSystem& system = AddEffect(
            *object, R"({"emitters": [{"burst": 50, "life": 2, "speed": 6, "gravity": 1, "lit": false, "look": ")" +
                         look + "\"}]}");
        system.destroyWhenDone = true;
        system.startColor = kTestRed;
        // A copy, so the next numbers agree only if the burst drew none from the shared generator.
        Generator untouched = Random::Shared();
        system.Play();
        Run(1);
        EXPECT_EQ(Random::Shared().Next(), untouched.Next());
        EXPECT_THAT(ColorOf({6, kGravity.y / 2, 12}), LooksLike(kTestRed)) << look;
        EXPECT_EQ(Graphics::LastFrame().draws, 1);
        Run(1.2f);
        EXPECT_FALSE(object);
    }
}

TEST_F(EffectsTest, ATrailCoversOnlyTheWayOfItsLastMoments) {
    TrailRenderer& trail = Spawn<TrailRenderer>({-9, 0, 10});
    // After the last step the points at x = 6, 3 and 0 are 0, 1 and 2 steps old. The cut at 2.5
    // steps falls halfway to -3, at x = -1.5, between the two places looked at.
    trail.time = 2.5f * Time::kPhysicsStep;
    trail.width = trail.endWidth = 1;
    trail.color = trail.endColor = kTestGreen;
    for (float x : {-6, -3, 0, 3, 6}) {
        trail.Self().SetPosition({x, 0, 10});
        Step();
    }
    EXPECT_THAT(ColorOf({-1, 0, 10}), LooksLike(kTestGreen));
    EXPECT_THAT(ColorOf({-2, 0, 10}), LooksLike(kBlack));
    Run(0.2f);
    EXPECT_THAT(ColorOf({5, 0, 10}), LooksLike(kBlack));
}

} // namespace
} // namespace Drevolt
