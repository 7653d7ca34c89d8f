/*
 * Plays through vehicles as a player or a bot would: boarding, driving, flying, firing, ramming,
 * burning and stepping out. The fixture parks a vehicle through a spawner, and Board puts the
 * player at the wheel with ordinary key presses. From there a test sends input scripts with Play,
 * or lets bots act, and steps the simulation with Run or RunUntil until a condition holds.
 * Helicopters are flown by small control loops that read the craft's motion and answer it with
 * keys and mouse. Vehicles are parked facing along +z, and Board and several headings rely on
 * that.
 */
#include <array>

#include "ai/ai_brains.h"
#include "ai/astar_path_manager.h"
#include "combat/vehicles/carrier_weapons.h"
#include "combat/vehicles/heliport.h"
#include "combat/weapons/javelin.h"
#include "content/vehicles/vehicles.h"
#include "core/layers.h"
#include "core/world/day_night.h"
#include "support/player_test.h"

namespace Drevolt {
namespace {

class VehicleTest : public PlayerTest {
protected:
    // The jetty in the boat test is laid out beside this x, so moving it means moving the jetty as
    // well.
    static constexpr Vec3 kStart{50, 0, -60};

    Vehicle& Park(const std::string& name, Vec3 surface = kStart) {
        CarrierGenerationPoint& spawner = AddVehicleSpawner(name, surface, 0);
        // Set before the first step, so that this spawner makes one vehicle and no second one
        // turns up when the test drives it off or wrecks it.
        spawner.generateType = CarrierGenerationPoint::ReGenerateType::Never;
        // The spawner creates its vehicle while the simulation runs, so lastGeneratedVehicle may
        // be followed only after this.
        Run(1.5f);
        return *spawner.lastGeneratedVehicle;
    }
    /// Walks up to the driver's side and presses the key.
    void Board(const Vehicle& vehicle) {
        const Vec3 seat = vehicle.seats.front()->Position();
        // Stands 2.7 m to the left of the vehicle's middle, level with the driver's seat along z,
        // and faces +x towards it. This is the driver's side only while the vehicle still has the
        // heading it was parked with.
        Play(fmt::format("place {} {} {} 90 0; wait 0.1", vehicle.Position().x - 2.7f, standingHeight, seat.z));
        LookAt(seat + kUp * 0.4f);
        Play("wait 0.1; key E; wait 1.2");
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(vehicle.Driver(), &Player());
    }
    static constexpr std::array kHelicopters{"TransportHelicopter", "AttackHelicopter"};
    /// Parks a helicopter on a pad of its own, clear of the last one's, and takes its controls.
    Vehicle& BoardParked(const std::string& name) {
        // The step is added before use: the first helicopter stands at x = -25 and the second at x
        // = 20.
        Vehicle& helicopter = Park(name, {nextPad_ += 45, 0, -90});
        Board(helicopter);
        return helicopter;
    }
    // Signed, so that left turns count below zero: a yaw of 270 gives -90. It jumps from 180 to
    // -180, so turns are watched step by step rather than read at the end.
    static float Heading(const Vehicle& vehicle) { return DeltaAngle(0, vehicle.Self().Euler().y); }
    void Shot(const std::string& name) {
        if (takesShots)
            Play("shot " + ShotPath("vehicle_" + name).string());
    }
    /// Goes through every seat, fires what is mounted there, and ends at the wheel again.
    void TryEverySeat(const std::string& name, const Vehicle& vehicle) {
        // Each pass presses F once, so as many passes as there are seats lead round the whole ring
        // and back to the driver's seat. The player has to start at the wheel.
        for (std::size_t visited = 0; visited < vehicle.seats.size(); ++visited) {
            const Chair& seat = *Player().auditorium;
            SCOPED_TRACE(seat.Self().name);
            // Compared with lastFired below, so that a shot from an earlier seat cannot pass for
            // one from this seat.
            const float before = Time::Now();
            Play("wait 0.8; mouse 30 0; keydown MouseLeft; wait 0.1");
            Shot(name + "_" + seat.Self().name);
            Play("keyup MouseLeft; wait 0.1");
            EXPECT_GT(Gun().lastFired, before);
            // A seat with a mounted weapon must hand that one to the player; in a seat without
            // one, whichever gun he has there has to fire.
            EXPECT_TRUE(!seat.Tool || seat.Tool.Get() == &Gun());
            // Only seats that offer a second view are tried with V. The camera must jump by more
            // than 8 m, whichever of the two views came first.
            if (Shows("TPS")) {
                const Vec3 view = Camera::Main()->Position();
                Play("key V; wait 0.1");
                EXPECT_GT(Distance(Camera::Main()->Position(), view), 8);
                Shot(name + "_" + seat.Self().name + "_other_view");
            }
            Play("key F");
            EXPECT_NE(Player().auditorium, &seat);
        }
        EXPECT_EQ(vehicle.Driver(), &Player());
    }
    void StepOut() {
        // The wait is long enough for a fall after stepping out to show as a stumble in the check
        // that follows.
        Play("key E; wait 2.5");
        EXPECT_FALSE(Player().IsGetOn() || Player().stumble || Player().WhetherDead);
        EXPECT_EQ(Camera::Main(), Rig().fpsCamera);
    }

    bool takesShots = false;
    // Height of the surface that Board stands the player on: 0 on the ground, 3.4 on the jetty.
    float standingHeight = 0;

private:
    float nextPad_ = -70; ///< m along x
};

class SlowVehicleTest : public VehicleTest {
protected:
    // Screenshots are taken only in the tests built on this fixture.
    SlowVehicleTest() { takesShots = true; }
};

TEST_F(SlowVehicleTest, ThePlayerDrivesEachLandVehicleRoundABendAndTriesEverySeat) {
    StartOnRange();
    // The number is the forward speed in m/s that six seconds of W must exceed.
    for (const auto& [name, leastSpeed] : {std::pair{"Jeep", 14}, {"Quad", 14}, {"Truck", 11}, {"Tank", 10}}) {
        SCOPED_TRACE(name);
        Vehicle& vehicle = Park(name, {-50, 0, -85});
        Board(vehicle);
        TryEverySeat(name, vehicle);
        Play("keydown W; wait 6");
        EXPECT_GT(vehicle.LocalVelocity().z, leastSpeed);
        Play("keydown D");
        // The vehicle starts at heading 0, so this asks for more than a quarter turn to the right
        // within 5 s.
        EXPECT_TRUE(RunUntil([&] { return Heading(vehicle) > 90; }, 5));
        // An upward component of 0.95 allows a lean of about 18 degrees.
        EXPECT_GT(vehicle.Self().Up().y, 0.95f);
        Play("keyup D; keyup W; keydown S");
        // S is let go as soon as the forward speed is nearly gone, since the player must step out
        // below without stumbling.
        EXPECT_TRUE(RunUntil([&] { return vehicle.LocalVelocity().z < 0.5f; }, 5));
        Play("keyup S; wait 1");
        StepOut();
        // Taken off the list first, so that the list does not hold a destroyed vehicle. The next
        // one is parked on the very same spot, which has to be free by then.
        UnitManager::RemoveVehicleFromList(vehicle);
        vehicle.Self().Destroy();
    }
}

TEST_F(SlowVehicleTest, ThePlayerLiftsFliesAndLandsEachHelicopter) {
    StartOnRange();
    for (const char* name : kHelicopters) {
        SCOPED_TRACE(name);
        Vehicle& helicopter = BoardParked(name);
        TryEverySeat(name, helicopter);
        // The rotor needs about three seconds to come up to speed before W can lift the craft.
        Play("wait 3; keydown W; wait 4; keyup W");
        EXPECT_GT(helicopter.Position().y, 8);

        // A newcomer's hands: the mouse and the keys, corrected every frame.
        const auto fly = [&](float speed, float climb, float seconds) {
            // Each pass stands for one frame at 60 frames a second, so fly(8, 0, 3) makes 180
            // corrections.
            for (int frame = 0; frame < seconds * 60; ++frame) {
                const Vec3 velocity = helicopter.Velocity();
                // Wanted pitch, nose down being positive: 2 degrees for each m/s missing, at most
                // 15, less 3 because the lift leans forward. From rest towards 8 m/s that is 15 -
                // 3 = 12 degrees down; at the wanted speed it is 3 degrees up. World z serves as
                // forward speed because the craft keeps its parked heading.
                const float pitch = Clamp(2 * (speed - velocity.z), -15, 15) - 3;
                const float error = DeltaAngle(helicopter.Self().Euler().x, pitch);
                // A quarter of the pitch error, damped by the present pitch rate so that the nose
                // does not swing past, and held to 2 mouse counts a frame. An error of 12 degrees
                // at rest gives 3, cut to 2.
                const float push = Clamp(error / 4 - 6 * helicopter.rigidbody->AngularVelocity().x, -2, 2);
                // Within 0.3 m/s of the wanted climb both keys are up. Outside that band one is
                // pressed and the other released by the same command, so W and S are not held
                // together.
                Play(fmt::format("mouse 0 {}; {} W; {} S", -push, velocity.y < climb - 0.3f ? "keydown" : "keyup",
                                 velocity.y > climb + 0.3f ? "keydown" : "keyup"));
            }
        };
        fly(8, 0, 3);
        fly(0, -1, 3);
        // It was parked at z = -90, so the two flights have to carry it 30 m forward.
        EXPECT_GT(helicopter.Position().z, -60);
        // Sinks in steps of half a second until close to the ground, and gives up after 30 steps,
        // or 15 s.
        for (int i = 0; i < 30 && helicopter.Position().y > 1.3f; ++i)
            fly(0, -2, 0.5f);
        // fly can end with either key still down, so W is released here before S settles the craft
        // on its skids or wheels.
        Play("keyup W; keydown S; wait 2; keyup S");
        EXPECT_EQ(helicopter.health, helicopter.maxHealth);
        StepOut();
    }
}

TEST_F(SlowVehicleTest, ThePlayerTakesTheBoatOutFromAJetty) {
    constexpr float kSea = 3;
    StartOnRange();
    Object& jetty = Object::Create("Jetty");
    // A box 3.4 m high centred at 1.7, so its top lies at 3.4. It reaches from x = 44.4 to 48.4,
    // which takes in the spot at 50 - 2.7 = 47.3 where Board puts the player.
    jetty.Add<BoxCollider>(Vec3{4, 3.4f, 30}, Vec3{46.4f, 1.7f, -69});
    standingHeight = 3.4f;
    // He is put on the jetty before the sea rises to 3 m, above the ground but below the planks.
    Play("place 47 3.4 -80 0 0");
    SeaLevel::height = kSea;
    // Parked at the height of the water's surface, not on the ground beneath it.
    Vehicle& boat = Park("Boat", kStart + kUp * kSea);
    Run(3);
    EXPECT_TRUE(boat.AiShouldEnter());
    Board(boat);
    TryEverySeat("Boat", boat);
    StepOut();

    Board(boat);
    // The jetty has done its work once he is aboard. It lies on the boat's left, the side that A
    // turns towards.
    jetty.Destroy();
    Play("keydown W; wait 4");
    EXPECT_GT(boat.LocalVelocity().z, 10);
    Play("keydown A");
    EXPECT_TRUE(RunUntil([&] { return Heading(boat) < -90; }, 4));
    EXPECT_GT(boat.Self().Up().y, 0.95f);
}

TEST_F(VehicleTest, FromBehindTheHullTheGunnersCrosshairShowsWhereTheChinGunStrikes) {
    constexpr float kReach = 600; // m
    // The first thing hit within reach, or an empty result, which is why both hits are asserted
    // before their points are read.
    const auto struck = [&](Vec3 from, Vec3 along) {
        return Physics::Raycast({from, along}, kReach, Layers::kShootable);
    };
    StartOnRange();
    Board(Park("AttackHelicopter", {-25, 0, -90}));
    // F moves him from the pilot's seat to the gunner's, and V takes the camera outside the hull.
    Play("key F; wait 0.5; key V; wait 0.2");
    ASSERT_NE(Player().auditorium->Tool.As<CarrierCameraWeapon>(), nullptr);
    // Turns add up from one case to the next: 15 down, then 700 to the right, then 1500 back,
    // which ends 800 left of the start.
    for (const auto& [right, down] : {std::pair{0, 15}, {700, 0}, {-1500, 0}}) {
        SCOPED_TRACE(testing::Message() << "turned " << right << ", " << down);
        Play(fmt::format("mouse {} {}; wait 0.3", right, -down));
        const Object& muzzle = *Gun().parameters.sparksPos;
        const Object& view = Camera::Main()->Self();
        const auto shot = struck(muzzle.Position(), muzzle.Forward()), seen = struck(view.Position(), view.Forward());
        ASSERT_TRUE(shot && seen);
        // Camera and muzzle are over 8 m apart, so parallel lines would miss each other by metres.
        // The two rays have to meet at the target itself.
        EXPECT_GT(Distance(view.Position(), muzzle.Position()), 8);
        EXPECT_LT(Distance(shot->point, seen->point), 0.3f);
    }
}

TEST_F(VehicleTest, AHelicopterStaysWhereItIsParkedWhileItsRotorRuns) {
    StartOnRange();
    for (const char* name : kHelicopters) {
        SCOPED_TRACE(name);
        Vehicle& helicopter = BoardParked(name);
        const Vec3 parked = helicopter.Position();
        Run(10); // the rotor is at full speed from 3.3 s on, and the lift leans forward
        // Only the horizontal part counts, so settling on its gear is no drift.
        EXPECT_LT(Length(Flat(helicopter.Position() - parked)), 0.1f);
        StepOut();
    }
}

TEST_F(VehicleTest, AMovingCarRamsSoldiersAndAWallHurtsIt) {
    StartOnRange();
    Vehicle& jeep = Park("Jeep");
    // 30 m ahead in the jeep's lane. The wall stands further along the same lane, so one press of
    // W meets both in turn.
    Unit& enemy = PlaceTarget(kStart + kForward * 30.0f);
    AddBlock({0, 2, 20}, {20, 4, 2});
    Board(jeep);
    Play("keydown W");
    EXPECT_TRUE(RunUntil([&] { return enemy.stumble || enemy.WhetherDead; }));
    EXPECT_EQ(Player().HP, Unit::kFull);
    EXPECT_TRUE(RunUntil([&] { return jeep.health < jeep.maxHealth; }));

    Play("keyup W; wait 1; key E; wait 1");
    // Once outside, his body has to be found on the soldiers' layer again, where other things can
    // hit it.
    EXPECT_TRUE(Physics::AnyInSphere(Player().GetCenterPosition(), 0.5f, MaskOf(Layers::kSoldier)));
}

TEST_F(VehicleTest, ATankBurnsThrowsOutItsCrewLosesItsTurretAndIsClearedAway) {
    StartOnRange();
    // A Ref rather than a reference, because the tank is destroyed before the test ends and the
    // Ref then reads as false.
    const Ref<Vehicle> tank = Park("Tank", {50, 0, 20});
    Unit &driver = SpawnBot("Soldier/0", {45, 0, 20}), &gunner = SpawnBot("Soldier/0", {45, 0, 22});
    driver.GetOn(tank->seats[0]);
    gunner.GetOn(tank->seats[1]);
    // The hull shields its crew: damage aimed at a rider is not taken.
    EXPECT_FALSE(driver.Damage(10, 0, false, {}, kForward, {}, false).taken);

    // Damage worth its full health sets the tank on fire instead of killing it at once.
    tank->Damage(tank->maxHealth);
    // The fire is checked before each repair, so the first two must leave it burning and the third
    // must put it out.
    for (int repair = 0; repair < 3; ++repair) {
        EXPECT_TRUE(tank->burning);
        tank->Repair(1);
    }
    EXPECT_FALSE(tank->burning);

    // This time nobody repairs it, and the fire runs on until the tank is dead.
    tank->Damage(tank->maxHealth);
    ASSERT_TRUE(RunUntil([&] { return tank->dead; }));
    EXPECT_TRUE(driver.WhetherDead);
    // The gunner is thrown out alive, while the driver dies with the tank.
    EXPECT_TRUE(gunner.stumble && !gunner.WhetherDead);
    // A dead vehicle leaves the list at once, although its wreck stays for some seconds.
    EXPECT_THAT(Registry().vehicles, testing::IsEmpty());
    Run(1.2f);
    EXPECT_GT(tank->Self().Find("Turret")->Position().y, 10);
    // Together with the 1.2 s above, the wreck must be gone about 15 s after its death.
    Run(14);
    EXPECT_FALSE(tank);
}

// A car on its roof keeps its riders: the bots give it up when it will not move on, and the player steps out.
// A tank's crew, unlike a car's, stays aboard under fire.
TEST_F(VehicleTest, ATankCrewThatBoardsUnderFireDrivesOffAllTheSame) {
    StartBattle({}, true);
    Vehicle& tank = Park("Tank", {20, 0, -85});
    Unit& driver = SpawnBot("Soldier/0", {10, 0, -85}, true);
    auto& brains = static_cast<AIBrains&>(*driver.brains);
    ASSERT_TRUE(RunUntil([&] { return tank.HasDriver(); }, 15));
    EXPECT_TRUE(RunUntil( // rounds from someone it cannot see fly past all the while
        [&] {
            // Reported afresh at every step, so the driver has no quiet moment in which to
            // recover.
            brains.ShootingComeFrom(kRight);
            // It starts about 87 m from the middle of the map and must come within 20 m of it.
            return Length(Flat(tank.Position())) < 20;
        },
        50))
        << tank.Position().z;
}

TEST_F(VehicleTest, ABotDriverGivesUpAVehicleOnItsRoof) {
    const struct {
        const char* name;
        bool triesFirst; ///< to drive it off its roof; a helicopter's crew knows better
    } cases[] = {{"Jeep", true},  {"Quad", true}, {"Truck", true}, {"Tank", true}, {"TransportHelicopter", false},
                 {"AttackHelicopter", false}};
    for (const auto& [name, triesFirst] : cases) {
        SCOPED_TRACE(name);
        StartBattle({}, true);
        Vehicle& vehicle = Park(name, {20, 0, -85});
        Unit& bot = SpawnBot("Soldier/0", {10, 0, -85}, true);
        ASSERT_TRUE(RunUntil([&] { return vehicle.HasDriver(); }, 15));
        Run(2);
        // Lifted 2 m and rolled by 180 degrees with its heading kept, so that it drops onto its
        // roof.
        vehicle.Self().SetPose(vehicle.Position() + kUp * 2.0f, FromEuler({0, vehicle.Self().Euler().y, 180}));
        Run(1);
        // A vehicle that rolled back upright would make the checks below meaningless.
        ASSERT_LT(vehicle.Self().Up().y, 0) << "it has not fallen back on its wheels";
        // A second after the drop, the crew of a land vehicle must still be aboard and a
        // helicopter's crew must be out.
        EXPECT_EQ(bot.IsGetOn(), triesFirst);
        // The mark goes with giving up: not yet set while a driver still tries, already set on the
        // helicopters.
        EXPECT_NE(vehicle.stuck, triesFirst);
        ASSERT_TRUE(RunUntil([&] { return !bot.IsGetOn(); }, 30));
        EXPECT_TRUE(vehicle.stuck) << "bots would board it again";
        EXPECT_FALSE(bot.WhetherDead);
        // His middle must be above the ground, so that leaving an overturned vehicle does not put
        // him beneath it.
        EXPECT_GT(bot.GetCenterPosition().y, 0.2f);
    }
}

TEST_F(VehicleTest, ThePlayerStepsOutOfACarOnItsRoof) {
    StartOnRange();
    Vehicle& jeep = Park("Jeep");
    Board(jeep);
    jeep.Self().SetPose(jeep.Position() + kUp * 1.5f, FromEuler({0, jeep.Self().Euler().y, 180}));
    Run(1);
    // Being turned over must not throw the player out by itself; he leaves only by the key below.
    EXPECT_TRUE(Player().IsGetOn());
    Play("key E; wait 1");
    EXPECT_FALSE(Player().IsGetOn());
    EXPECT_GT(Player().GetCenterPosition().y, 0.2f);
    EXPECT_FALSE(Player().stumble);
}

TEST_F(VehicleTest, WhoeverStepsOutOfACarAgainstTheEdgeStaysOnTheMap) {
    StartBattle();
    const float edge = PathFinder::Current()->graphSettings[NavGraphs::kFoot].area.max.z;
    // The two headings stand the jeep across the edge, so that each of its sides faces it once.
    // The yaw also sets the place: x = yaw - 180 gives -90 and 90, two separate spots.
    for (const float yaw : {90.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        // Spawned directly, since Park has no way to turn a vehicle.
        CarrierGenerationPoint& spawner = AddVehicleSpawner("Jeep", {yaw - 180, 0, edge - 1.2f}, yaw);
        spawner.generateType = CarrierGenerationPoint::ReGenerateType::Never;
        Run(1.5f);
        const Vehicle& jeep = *spawner.lastGeneratedVehicle;
        for (Chair* seat : jeep.seats) {
            Unit& rider = SpawnBot("Soldier/0", jeep.Position() - kForward * 4.0f);
            rider.GetOn(seat);
            // No step runs between getting on and getting off, so the position checked next is the
            // one that GetOff chose.
            rider.GetOff();
            EXPECT_LT(rider.GetPosition().z, edge) << seat->Self().name;
        }
    }
}

TEST_F(VehicleTest, SpawnersReplaceAVehicleAccordingToTheirMode) {
    using enum CarrierGenerationPoint::ReGenerateType;
    StartBattle();
    float x = -80;
    // Each row holds a mode, the number of new vehicles expected once the first is driven off, and
    // the number once it is destroyed.
    for (const auto& [mode, afterDriving, afterDying] :
         {std::tuple{AfterDestroyed, 0, 1}, {AfterMoved, 1, 0}, {Never, 0, 0}}) {
        CarrierGenerationPoint& spawner = AddVehicleSpawner("Quad", {x += 20, 0, 80}, 0);
        spawner.generateType = mode;
        spawner.GenerateTime = 1;
        Step();
        Vehicle& first = *spawner.lastGeneratedVehicle;
        // The count is taken as the argument, before the six seconds run. A difference is used
        // because vehicles from earlier modes are still listed; it is negative if one goes
        // missing.
        const auto newOnes = [&](std::size_t before) { return Run(6), int(Registry().vehicles.size() - before); };

        Unit& driver = SpawnBot("Soldier/0", {x, 0, 70});
        driver.GetOn(first.seats[0]);
        EXPECT_EQ(newOnes(Registry().vehicles.size()), 0) << "the spot is blocked";
        // Moved 20 m off by hand, which frees the spot without relying on a bot's driving.
        first.Self().SetPosition({x, 0.1f, 60});
        EXPECT_EQ(newOnes(Registry().vehicles.size()), afterDriving);
        driver.GetOff();
        first.Damage(first.maxHealth);
        ASSERT_TRUE(RunUntil([&] { return first.dead; }));
        // Counted only after the dead vehicle has left the list, so that its removal does not
        // cancel out its replacement.
        EXPECT_EQ(newOnes(Registry().vehicles.size()), afterDying);
    }
}

TEST_F(VehicleTest, AVehicleThatWasLeftEmptyDecays) {
    StartBattle();
    Vehicle &left = Park("Quad"), &untouched = Park("Quad", kRange);
    Unit& driver = SpawnBot("Soldier/0", kStart + kRight * 3.0f);
    // Getting on and straight off again is enough to count as used. The other quad never had a
    // driver and must stay whole.
    driver.GetOn(left.seats[0]);
    driver.GetOff();
    Run(49);
    EXPECT_EQ(left.health, left.maxHealth);
    // It is untouched for the first 49 s and has to burn within the next 31, so no later than
    // about 80 s after it was left.
    EXPECT_TRUE(RunUntil([&] { return left.burning; }, 31));
    EXPECT_EQ(untouched.health, untouched.maxHealth);
}

TEST_F(VehicleTest, TheGuidedLauncherDestroysAVehicleOnTheMove) {
    for (const char* name : {"Tank", "AttackHelicopter"}) {
        SCOPED_TRACE(name);
        StartBattle({}, true);
        Play("until visible Deploy");
        Deploy();
        Player().vip = true;
        const Ref<Vehicle> target = Park(name, {-60, 0, -85});
        SpawnBot("Soldier/0", {-65, 0, -85}, true);
        // The shot is meant for a moving target, so the player takes up the launcher only once the
        // bot drives faster than 5 m/s.
        ASSERT_TRUE(RunUntil([&] { return Length(Flat(target->Velocity())) > 5; }, 40));
        Play("place 80 0 -40 0 0; give FGM; key MouseRight");

        auto& launcher = static_cast<Javelin&>(Gun());
        const auto track = [&] { LookAt(target->Position()); };
        // Three hits at most have to bring it down to no health; the loop ends early when they do.
        for (int shot = 0; shot < 3 && target->health > 0; ++shot) {
            ASSERT_TRUE(RunUntil([&] { return track(), launcher.aiming && launcher.HasLock(); }));
            // Only the first shot needs a moving target, as a hit may bring the vehicle to a halt.
            EXPECT_TRUE(shot > 0 || !target->IsStill());
            const float health = target->health;
            Play("key MouseLeft");
            // The view follows the target during the flight too, and a drop in health is taken as
            // the hit.
            ASSERT_TRUE(RunUntil([&] { return track(), target->health < health; }, 15));
        }
        // No health left means burning; death follows a while later.
        EXPECT_TRUE(RunUntil([&] { return target->dead; }, 13));
    }
}

TEST_F(VehicleTest, ABotBoardsAFreeVehicleAndTakesItToTheNextPoint) {
    for (const char* name : {"Jeep", "Quad", "Truck", "Tank", "AttackHelicopter"}) {
        SCOPED_TRACE(name);
        StartBattle({}, true);
        Vehicle& vehicle = Park(name, {20, 0, -85});
        SpawnBot("Soldier/0", {10, 0, -85}, true);
        EXPECT_TRUE(RunUntil([&] { return vehicle.HasDriver(); }, 15));
        EXPECT_TRUE(RunUntil([&] { return Length(Flat(vehicle.Position())) < 20; }, 50)) << vehicle.Position().z;
        // About 45 degrees of lean is the most allowed on arrival.
        EXPECT_GT(vehicle.Self().Up().y, 0.7f);
    }
}

TEST_F(VehicleTest, ABotPilotAttackingFarAboveOrBelowKeepsItsHelicopterUpright) {
    const struct {
        const char* where;
        float ahead, above; ///< m from the helicopter; a target below stands on the ground
    } cases[] = {{"above", 30, 45}, {"below", 30, -1}};
    for (const auto& [where, ahead, above] : cases) {
        SCOPED_TRACE(where);
        StartBattle({}, true);
        Vehicle& helicopter = Park("AttackHelicopter", {20, 0, -85});
        Unit& pilot = SpawnBot("Soldier/0", {10, 0, -85}, true);
        ASSERT_TRUE(RunUntil([&] { return helicopter.HasDriver(); }, 15));
        auto& brains = static_cast<AIBrains&>(*pilot.brains);
        Unit& target = PlaceTarget(helicopter.Position() + kUp * 200.0f);
        float lowestUp = 1;
        float mostTowards = 0; ///< the nose's tilt towards the target, degrees
        // The condition never returns true, so RunUntil serves as a timer and its result is
        // ignored.
        RunUntil( // for 25 s, keeping the target where it is wanted

            [&] {
                // Measured along the horizontal heading, so that the distance does not shrink as
                // the nose dips or rises.
                const Vec3 spot = helicopter.Position() + Normalized(Flat(helicopter.Forward())) * ahead;
                // The target above keeps its offset from the helicopter: at a height of 20 m it
                // hangs at 65. The one below is put on the ground at y = 0.
                target.Self().SetPosition(above < 0 ? Flat(spot) : spot + kUp * above);
                target.HP = Unit::kFull; // it is there to be aimed at, not to be shot down
                // Set again at every step, so that the pilot's own choice of enemy cannot take
                // over.
                brains.aim = target;
                lowestUp = std::min(lowestUp, helicopter.Self().Up().y);
                const float noseDown = DeltaAngle(0, helicopter.Self().Euler().x);
                // Nose down counts as positive, so the sign is turned round for a target overhead.
                mostTowards = std::max(mostTowards, above < 0 ? noseDown : -noseDown);
                return false;
            },
            25);
        EXPECT_GT(mostTowards, 15) << "it never made an attack run";
        // An upward component of 0.5 is a lean of 60 degrees.
        EXPECT_GT(lowestUp, 0.5f) << "it tipped over";
        EXPECT_FALSE(pilot.WhetherDead);
    }
}

// Its runs point the nose no steeper than 25 degrees, so hanging over its goal a pilot could never bring its guns to
// bear on the enemy beneath it.
TEST_F(VehicleTest, ABotPilotStandsOffWhereItsGunsBearAndKeepsMovingBetweenRuns) {
    StartBattle({}, true);
    Vehicle& helicopter = Park("AttackHelicopter", {20, 0, -85});
    Unit& pilot = SpawnBot("Soldier/0", {10, 0, -85}, true);
    ASSERT_TRUE(RunUntil([&] { return helicopter.HasDriver(); }, 15));
    auto& brains = static_cast<AIBrains&>(*pilot.brains);
    const Vec3 goal{60, 0, -60};
    Unit& target = PlaceTarget(goal);
    int looks = 0, steep = 0;
    float travelled = 0, mostNoseDown = 0;
    Vec3 last = helicopter.Position();
    const float start = Time::Now();
    RunUntil( // for 50 s, the enemy standing at the goal of its flight
        [&] {
            target.Self().SetPosition(goal);
            target.HP = Unit::kFull;
            brains.aim = target;
            brains.Move(goal); // a pilot flies there, without a path
            if (Time::Now() - start < 20) // taking off and coming near
                return false;
            const Vec3 below = target.GetCenterPosition() - helicopter.Position();
            ++looks;
            // Counts the looks at which the enemy lies more than 40 degrees below the horizon.
            // From 20 m up and 15 m away the angle is 53 degrees and counts; from 40 m away it is
            // 27 and does not.
            steep += std::atan2(-below.y, Length(Flat(below))) * kRadToDeg > 40;
            travelled += Length(Flat(helicopter.Position() - std::exchange(last, helicopter.Position())));
            mostNoseDown = std::max(mostNoseDown, DeltaAngle(0, helicopter.Self().Euler().x));
            return false;
        },
        50);
    EXPECT_LT(steep, looks / 4) << "it hung over the enemy";
    EXPECT_GT(mostNoseDown, 15) << "it never made an attack run";
    EXPECT_GT(travelled / 30, 8) << "m/s, between runs too";
    EXPECT_FALSE(pilot.WhetherDead);
    EXPECT_GT(helicopter.Self().Up().y, 0.7f);
}

/// What a newcomer does with the keys and the mouse. He looks four times a second. He holds W to climb or S to sink
/// for the whole of a look, or neither; he taps A or D for a tenth of a second to bank against a drift; and he
/// flicks the mouse, sideways to turn and back or forth to keep the ground from sliding by underneath, a hand's
/// flick at a time: a tenth of a second, at the speed that a hand moves it.
class Newcomer {
public:
    using Hands = std::function<Data(std::string_view)>;
    // Build it while the helicopter still stands on its pad, for its height at this moment is the
    // zero that Height measures from. The helicopter is kept by reference and has to outlive the
    // newcomer.
    Newcomer(Hands hands, const Vehicle& helicopter)
        : hands_(std::move(hands)), helicopter_(helicopter), ground_(helicopter.Position().y) {}

    /// Towards a height above where it was parked; `turnRate` is in degrees a second, to the right.
    void Glance(float height, float turnRate = 0) {
        // Half the missing height per second, at most 2 m/s: 3 m too low asks for a climb of 1.5.
        const float climb = helicopter_.Velocity().y, wanted = Clamp(0.5f * (height - Height()), -2, 2);
        // The chosen key stays down after the look ends, so a script that follows must release W
        // and S itself.
        hands_(fmt::format("{} W; {} S", climb < wanted - 0.3f ? "keydown" : "keyup",
                           climb > wanted + 0.3f ? "keydown" : "keyup"));
        // In the helicopter's own axes: x is the nose going down, y is turning right.
        const Vec3 spin = glm::degrees(helicopter_.Self().DirectionToLocal(helicopter_.rigidbody->AngularVelocity()));
        const float noseDown = DeltaAngle(0, helicopter_.Self().Euler().x);
        // Leans against the drift: moving forward at 3 m/s asks for 6 degrees of nose up.
        const float wantedNose = Clamp(-2 * helicopter_.LocalVelocity().z, -10, 10);
        // Mouse y above zero raises the nose. Level and steady at 5 m/s forward, the wanted nose
        // is -10, the second rate is 0.3 * 10 = 3, and he flicks it up; at 3 m/s it is 1.8, too
        // little to bother.
        const Vec2 flick{Flick(turnRate - spin.y), Flick(spin.x - 0.3f * (wantedNose - noseDown))};
        const float rightWingUp = glm::degrees(std::asin(Clamp(helicopter_.Self().Right().y, -1, 1)));
        const float wantedWing = Clamp(2 * helicopter_.LocalVelocity().x, -10, 10);
        // The wing's own movement since the last look is subtracted, which stops him from rocking
        // the craft. Drifting right at 4 m/s, level and steady, gives 0.3 * 8 = 2.4 and so a tap
        // on A.
        const float bank = 0.3f * (wantedWing - rightWingUp) - (rightWingUp - lastWing_) / kLook;
        lastWing_ = rightWingUp;
        const char* bankKey = std::abs(bank) < kBankWorthATap ? nullptr : bank > 0 ? "A" : "D";
        for (int frame = 0; frame < kFramesALook; ++frame) {
            // The key goes down in the first frame and up in the seventh, so no roll key is left
            // held when the look ends.
            if (bankKey && (frame == 0 || frame == kFramesAFlick))
                hands_(fmt::format("{} {}", frame == 0 ? "keydown" : "keyup", bankKey));
            hands_(frame < kFramesAFlick ? fmt::format("mouse {} {}; wait {}", flick.x, flick.y, kFrame)
                                         : fmt::format("wait {}", kFrame));
        }
    }
    void Hold(float height, float seconds) {
        // Runs whole looks of a quarter second; ten seconds are about forty of them.
        for (float time = 0; time < seconds; time += kLook)
            Glance(height);
    }
    /// To the right, by an angle in degrees.
    void Turn(float angle, float height, float seconds) {
        const float start = Heading();
        for (float time = 0; time < seconds; time += kLook)
            Glance(height, Clamp(0.3f * (angle - DeltaAngle(start, Heading())), -12, 12));
    }
    float Height() const { return helicopter_.Position().y - ground_; }
    float Heading() const { return DeltaAngle(0, helicopter_.Self().Euler().y); }

    static constexpr int kFramesALook = 15, kFramesAFlick = 6;
    static constexpr float kFrame = 1 / 60.0f, kLook = kFramesALook * kFrame; ///< s

private:
    static constexpr float kFlickSpeed = 10; ///< mouse counts a frame
    // Below these rates he leaves the controls alone, which keeps him from chasing small errors to
    // and fro.
    static constexpr float kTurnWorthAFlick = 2, kBankWorthATap = 2; ///< degrees a second

    /// Sideways or forth, to slow a turn that runs by this rate in degrees a second, or none.
    static float Flick(float rate) { return std::abs(rate) < kTurnWorthAFlick ? 0 : std::copysign(kFlickSpeed, rate); }

    Hands hands_;
    const Vehicle& helicopter_;
    float ground_;
    float lastWing_ = 0; ///< degrees, at the last look
};

TEST_F(VehicleTest, ANewcomerTakesOffHoversTurnsAndLandsEachHelicopterWithTheKeysAndTheMouse) {
    StartOnRange();
    for (const char* name : kHelicopters) {
        SCOPED_TRACE(name);
        Vehicle& helicopter = BoardParked(name);
        Newcomer pilot([this](std::string_view script) { return Play(script); }, helicopter);
        Play("wait 3.5"); // till the rotor runs at full speed
        pilot.Hold(10, 10);
        EXPECT_NEAR(pilot.Height(), 10, 2);

        // The band is laid round the height he actually settled at, not round the 10 m he was
        // asked for.
        const float hover = helicopter.Position().y;
        float lowest = hover, highest = hover;
        for (float time = 0; time < 10; time += Newcomer::kLook) {
            pilot.Glance(10);
            lowest = std::min(lowest, helicopter.Position().y);
            highest = std::max(highest, helicopter.Position().y);
        }
        EXPECT_GT(lowest, hover - 2);
        EXPECT_LT(highest, hover + 2);

        // Let go of the climb, and it soon stops climbing; tap a roll key, and it banks a little.
        Play("keyup S; keydown W; wait 0.5; keyup W");
        EXPECT_TRUE(RunUntil([&] { return helicopter.Velocity().y <= 0; }, 2.5f));
        // Time to settle again, so that the roll is judged from a steady hover.
        pilot.Hold(10, 5);
        Play("keydown A; wait 0.4; keyup A; wait 1");
        EXPECT_LT(std::abs(helicopter.Self().Right().y), std::sin(glm::radians(15.0f)));
        pilot.Hold(10, 8);

        const float heading = pilot.Heading();
        pilot.Turn(90, 10, 12);
        EXPECT_NEAR(DeltaAngle(heading, pilot.Heading()), 90, 10);
        EXPECT_NEAR(pilot.Height(), 10, 3);

        // Aiming 1 m below the ground keeps him sinking to the end: at height 0 he still wants
        // -0.5 m/s, beyond the 0.3 band, so S stays down.
        pilot.Hold(-1, 15);
        Play("keyup W; keydown S; wait 1; keyup S");
        EXPECT_LT(pilot.Height(), 0.5f);
        EXPECT_GT(helicopter.Self().Up().y, 0.95f);
        EXPECT_EQ(helicopter.health, helicopter.maxHealth);
        StepOut();
    }
}

} // namespace
} // namespace Drevolt
