/*
 * Drives a car and a tracked hull over flat ground and a slope, and checks speed, turning and
 * rest. A vehicle is steered through its left and right torques, and is given time to settle
 * before it is driven.
 */
#include "support/physics_scenes.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using namespace Sample;
using WheelTest = WorldTest;

TEST_F(WheelTest, ACarReachesFifteenMetresASecondAndCornersUpright) {
    Floor();
    const Chassis car = Car();
    Run(1);
    EXPECT_THAT(car.body->Position(), IsNear(Vec3{}, 0.02)) << "it stands where it was built";

    car.Drive(300, 300);
    ASSERT_TRUE(RunUntil([&] { return car.body->Velocity().z > 15; }, 12));
    // 15 m/s on wheels of radius 0.4 is 37.5 rad/s, about 358 turns a minute; the tolerance allows
    // for some slip.
    EXPECT_NEAR(car.left[0]->Rpm(), 15 / 0.4f * 60 / (2 * kPi), 10);

    car.Steer(40);
    float turned = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        // Adds up the yaw of each 1/60 s frame in degrees, so that more than half a circle still
        // counts as such.
        turned += car.body->AngularVelocity().y * kRadToDeg / 60;
        ASSERT_LT(Angle(car.body->Self().Up(), kUp), 15);
    }
    EXPECT_GT(turned, 180);
    car.Drive(0, 0);
    EXPECT_TRUE(RunUntil([&] { return car.body->IsAsleep(); }, 8));
}

TEST_F(WheelTest, ATrackedHullPivotsOnTheSpotAndDrivesStraight) {
    Floor();
    const Chassis tank = Tank();
    tank.Drive(7000, -7000);
    Run(3);
    EXPECT_NEAR(tank.body->AngularVelocity().y * kRadToDeg, 70, 15);
    EXPECT_THAT(tank.body->Position(), IsNear(Vec3{}, 0.3));

    tank.Drive(7000, 7000);
    Run(10);
    EXPECT_NEAR(Dot(tank.body->Velocity(), tank.body->Forward()), 14, 1);
    EXPECT_NEAR(tank.body->AngularVelocity().y, 0, 0.01f);
}

TEST_F(WheelTest, VehiclesStayParkedOnASlopeAndCanClimbIt) {
    // The ground rises 0.2 m for each metre along z, a slope of about 11 degrees.
    Terrain(200, [](float, float z) { return z * 0.2f; });
    for (auto [vehicle, torque] : {std::pair{Car({0, 0.5f, 0}), 300.0f}, {Tank({10, 0.7f, 0}), 7000.0f}}) {
        Run(3);
        const Vec3 parked = vehicle.body->Position();
        Run(5);
        EXPECT_THAT(vehicle.body->Position(), IsNear(parked, 0.02));
        vehicle.Drive(torque, torque);
        Run(5);
        EXPECT_GT(vehicle.body->Position().z, parked.z + 3);
    }
}

} // namespace
} // namespace Drevolt
