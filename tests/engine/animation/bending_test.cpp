/*
 * Checks two ways of bending a chain of objects without a clip: a spring that swings under a force
 * over time, and a limb that is placed on its target in a single call.
 */
#include "engine/animation/reach.h"
#include "engine/animation/spring_bone.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

class BendingTest : public WorldTest {
protected:
    Object& base = Object::Create("Base");
    Object& middle = base.AddChild("Middle", {0, 0.3f, 0});
    Object& end = middle.AddChild("End", {0, 0.3f, 0});
};

TEST_F(BendingTest, SpringBoneBendsByItsWeightWobblesBackAndLeavesNoTrace) {
    SpringBone& spring = base.Add<SpringBone>();
    spring.SetEnabled(false);
    // The bones are handed over while the spring is off, so that enabling it finds the full list.
    spring.bones = {base, middle};
    spring.SetEnabled(true);

    spring.force = kRight;
    Run(4);
    EXPECT_NEAR(Angle(base.Up(), kUp), 45, 1);
    spring.blendWeight = 0.5f;
    Step();
    // The weight scales the bend that is shown, so half of 45 degrees appears at the very next
    // step.
    EXPECT_NEAR(Angle(base.Up(), kUp), 22.5f, 1);

    spring.force = {};
    EXPECT_TRUE(RunUntil([&] { return base.Up().x < -0.05f; }, 1)) << "swings past upright";
    spring.SetEnabled(false);
    // Checked without a step in between: disabling must itself restore the rest pose.
    EXPECT_THAT(end.Position(), IsNear(Vec3(0, 0.6f, 0), 1e-4f));
}

TEST_F(BendingTest, LimbReachesAsFarAsItCanWithItsJointToOneSide) {
    Reach(base, middle, end, {0, 0, 0.4f}, kDown);
    EXPECT_THAT(end.Position(), IsNear(Vec3(0, 0, 0.4f), 0.001f));
    // Two bones of 0.3 m spanning 0.4 m put the joint about 0.22 m off the line, here on the side
    // of kDown.
    EXPECT_LT(middle.Position().y, -0.2f);

    Reach(base, middle, end, {5, 0, 0}, kDown);
    // The target is out of reach, so the limb stretches to its full 0.6 m towards it.
    EXPECT_THAT(end.Position(), IsNear(Vec3(0.6f, 0, 0), 0.001f));
}

} // namespace
} // namespace Drevolt
