/*
 * Pins down the conventions of the maths code: the order and sign of rotations, how curves behave
 * between and beyond their keys, and the range of random indices.
 */
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

TEST(Rotations, EulerAnglesApplyRollThenPitchThenYawAndReadBackPositive) {
    EXPECT_THAT(FromEuler(90, 0, 0) * kForward, IsNear(kDown, 1e-5f));
    EXPECT_THAT(FromEuler(0, 90, 0) * kForward, IsNear(kRight, 1e-5f));
    // Roll takes right to up, pitch takes up to forward and yaw takes forward back to right.
    // Another order would end elsewhere.
    EXPECT_THAT(FromEuler(90, 90, 90) * kRight, IsNear(kRight, 1e-5f));
    // Angles read back from 0 upwards, so -10 becomes 350. At a pitch of 90 yaw and roll turn
    // about the same axis, and the whole turn is read as yaw.
    for (const auto& [given, read] : {std::pair<Vec3, Vec3>{{10, 20, 30}, {10, 20, 30}},
                                      {{-10, -20, -30}, {350, 340, 330}},
                                      {{90, 40, 0}, {90, 40, 0}},
                                      {{0, 0, 0}, {0, 0, 0}}})
        EXPECT_THAT(ToEuler(FromEuler(given)), IsNear(read, 1e-2f));
}

TEST(Rotations, ALookRotationIsLevelAndDefinedForAnyVector) {
    // Straight up and down have no heading of their own, but the right axis must still be level.
    for (const Vec3 direction : {Vec3{1, 2, 3}, -kForward, kUp, kDown}) {
        const Quat look = LookRotation(direction);
        EXPECT_THAT(look * kForward, IsNear(Normalized(direction), 1e-5f));
        EXPECT_NEAR((look * kRight).y, 0, 1e-5f);
        EXPECT_GE((look * kUp).y, -1e-5f);
    }
    EXPECT_EQ(LookRotation({}), Quat());
    EXPECT_EQ(Normalized(Vec3(1e-6f)), Vec3());
    EXPECT_NEAR(Angle(Quat(), RotateTowards({}, FromEuler(0, 80, 0), 30)), 30, 1e-3f);
}

TEST(Curves, PassThroughTheirKeysAndStayLevelOutside) {
    for (const bool smooth : {false, true}) {
        const Curve curve({{0, 1}, {1, 3}, {2, 0}}, smooth);
        for (const auto& [x, y] : {std::pair{-1.0f, 1.0f}, {1.0f, 3.0f}, {5.0f, 0.0f}})
            EXPECT_FLOAT_EQ(curve.Evaluate(x), y);
        // Halfway between 1 and 3 the straight curve gives exactly 2, while the smooth one may
        // stray by 0.1.
        EXPECT_NEAR(curve.Evaluate(0.5f), 2, smooth ? 0.1f : 0);
    }
}

TEST(Generators, AnIndexExcludesItsUpperEnd) {
    Generator generator(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_THAT(generator.Index(2, 4), testing::AnyOf(2, 3));
    // An empty range gives its lower bound.
    EXPECT_EQ(generator.Index(2, 2), 2);
}

} // namespace
} // namespace Drevolt
