/*
 * Puts the player into vehicles assembled in code and checks what boarding, changing seats,
 * switching views, leaving and dying do to cameras, controls and position. The builders make a
 * template with hull, seats and hidden cameras; the fixture places a copy in front of the player,
 * looks at its first seat and boards with a key. The tests then send further keys and read the
 * result from the player, the rig and the HUD.
 */
#include "combat/vehicles/carrier_weapons.h"
#include "combat/vehicles/heliport.h"
#include "core/layers.h"
#include "support/player_test.h"

namespace Drevolt {
namespace {

// Starts disabled, so that it does not compete with the player's camera before the vehicle is
// boarded.
Camera& AddHiddenCamera(Object& parent) {
    auto& camera = parent.AddChild("Camera").Add<Camera>();
    camera.SetEnabled(false);
    return camera;
}

// Seats are numbered in the order of these calls, and boarding aims at seats[0], so the pilot or
// driver has to be added first. The collider answers queries without being solid, which lets a
// look find the seat.
Chair& AddSeat(Vehicle& vehicle, Chair::functions function, Vec3 position) {
    Object& object = vehicle.Self().AddChild("Seat", position);
    object.SetLayer(Layers::kSeat);
    object.Add<BoxCollider>(Vec3{0.8f}).SetRole(ColliderRole::QueryOnly);
    auto& seat = object.Add<Chair>();
    seat.vehicle = vehicle;
    seat.function = function;
    seat.GetOffPos = {-2, -1, 0};
    seat.UI = object.AddChild("Sight");
    seat.UI->SetActive(false);
    vehicle.seats.push_back(seat);
    return seat;
}

template <class Kind> Kind& AddHull(Object& root) {
    root.SetLayer(Layers::kVehicle);
    // Kinematic, so gravity does not pull the hull away from where it was placed.
    root.Add<RigidBody>().SetKinematic(true);
    root.Add<AudioSource>();
    return root.Add<Kind>();
}

/// An armed pilot's seat, and a passenger's behind it.
void BuildHelicopter(Object& root) {
    auto& helicopter = AddHull<heliport>(root);
    helicopter.propellers = root.AddChild("Rotor");
    helicopter.TPSCamera = AddHiddenCamera(root);
    AddSeat(helicopter, Chair::functions::Pilot, kUp).Tool = root.AddChild("Rockets").Add<CarrierWeapon>();
    AddSeat(helicopter, Chair::functions::Passenger, {0, 1, 2});
}

void BuildTank(Object& root) {
    auto& tank = AddHull<Vehicle>(root);
    // The tank's view moves between these two points, whereas the helicopter's outside view has a
    // camera of its own.
    tank.FpsPoint = root.AddChild("Sight", {0, 2, 0});
    tank.TpsPoint = root.AddChild("Chase", {0, 4, -8});
    auto& cannon = root.AddChild("Cannon").Add<TankMachineGun>();
    cannon.GetCamera = AddHiddenCamera(root);
    AddSeat(tank, Chair::functions::Driver, kUp).Tool = cannon;
}

class PlayerSeatsTest : public PlayerTest {
protected:
    PlayerSeatsTest() { StartOnRange(); }

    // Spawns the vehicle two units ahead, where the Use button must not show before the player
    // looks at the seat. It returns just 0.1 seconds after boarding, which matters to tests that
    // leave at once.
    template <class Kind> Kind& Board(void (*build)(Object&)) {
        Kind& vehicle = *Template("Vehicle", build).Instantiate(kRange + kForward * 2.0f).Get<Kind>();
        EXPECT_FALSE(Shows("Use"));
        LookAt(vehicle.seats[0]->Position());
        Play("wait 0.1; key E; wait 0.1");
        return vehicle;
    }
};

TEST_F(PlayerSeatsTest, APilotStartsOutsideChangesSeatAndStepsOutOnHisFeet) {
    const heliport& helicopter = Board<heliport>(BuildHelicopter);
    ASSERT_EQ(Player().auditorium, helicopter.seats[0]);
    EXPECT_EQ(Camera::Main(), helicopter.TPSCamera);
    EXPECT_TRUE(Shows("TPS") && Shows("VehicleHealth") && !Shows("Jump") && !Shows("WeaponBars"));
    EXPECT_TRUE(Hud().Joystick->Self().IsActive());
    // This E comes too soon after boarding and must be ignored; V then changes to the view from
    // inside.
    Play("key E; key V");
    ASSERT_TRUE(Player().IsGetOn()) << "not within a second of boarding";
    EXPECT_EQ(Camera::Main(), Rig().fpsCamera);
    EXPECT_TRUE(helicopter.seats[0]->UI->IsActive());
    EXPECT_EQ(Rig().fpsCamera->fieldOfView, 75);

    Play("key V; key F; wait 1");
    EXPECT_EQ(Player().auditorium, helicopter.seats[1]);
    EXPECT_FALSE(Hud().Joystick->Self().IsActive()) << "a passenger steers nothing";
    EXPECT_EQ(Camera::Main(), Rig().fpsCamera);
    EXPECT_EQ(Rig().fpsCamera->fieldOfView, 40);
    EXPECT_EQ(Hud().WeaponName->Text(), "AK-47");

    Play("key E; wait 1");
    // The second seat is at (0, 1, 2) in a helicopter two units ahead, and its exit offset is (-2,
    // -1, 0). That puts the feet at (-2, 0, 4) from the start, with the eye 1.64 above them.
    EXPECT_THAT(Eye(), IsNear(kRange + Vec3(-2, 1.64f, 4), 0.1f));
    EXPECT_TRUE(Shows("Jump") && !Shows("TPS") && !Shows("VehicleHealth"));
    EXPECT_TRUE(Hud().Joystick->Self().IsActive());
}

TEST_F(PlayerSeatsTest, AnExitUnderTheGroundLeavesHimOnIt) {
    const heliport& helicopter = Board<heliport>(BuildHelicopter);
    // The seat is one unit up, so this exit lies three units below the ground. He must still end
    // up standing at ground level.
    helicopter.seats[0]->GetOffPos = {-3, -4, 0}; // as when it lies on its side
    // The first second has to pass, since leaving is refused until then.
    Play("wait 1; key E; wait 1");
    ASSERT_FALSE(Player().IsGetOn());
    EXPECT_NEAR(Eye().y, kRange.y + 1.64f, 0.1f);
}

TEST_F(PlayerSeatsTest, DyingInAHelicopterEndsItsOutsideView) {
    const heliport& helicopter = Board<heliport>(BuildHelicopter);
    Play("key K");
    EXPECT_FALSE(helicopter.TPSCamera->IsEnabled());
    EXPECT_FALSE(helicopter.seats[0]->UI->IsActive());
    EXPECT_TRUE(Rig().tpsCamera->IsEnabled());
}

TEST_F(PlayerSeatsTest, ATanksCameraMovesBetweenTheChaseViewAndTheSight) {
    const Vehicle& tank = Board<Vehicle>(BuildTank);
    EXPECT_THAT(Camera::Main()->Position(), IsNear(tank.TpsPoint->Position(), 1e-3f));
    Play("key V");
    EXPECT_THAT(Camera::Main()->Position(), IsNear(tank.FpsPoint->Position(), 1e-3f));
    Play("key V; wait 1; key E");
    // The tank is left from the chase view, yet FPSMode is expected to be true afterwards: it does
    // not just keep the last view.
    EXPECT_TRUE(tank.seats[0]->Tool.As<TankMachineGun>()->FPSMode);
    EXPECT_EQ(Camera::Main(), Rig().fpsCamera);
}

} // namespace
} // namespace Drevolt
