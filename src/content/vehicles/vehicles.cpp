/*
 * Registers one template for each vehicle record and places the spawners that refer to them.
 * `BuildVehicle` assembles a vehicle on an empty root: model, physics body, the machine of its
 * kind, shared settings, sounds and seats. Each `Make` function adds the component for its kind
 * and wires it to parts found by name in the model or made on the spot. The steps lean on one
 * another, so their order matters.
 */
#include "content/vehicles/vehicles.h"

#include "combat/vehicles/heliport.h"
#include "combat/vehicles/surface_vehicles.h"
#include "content/vehicles/seats.h"
#include "content/vehicles/trimmings.h"
#include "core/layers.h"
#include "engine/data/assets.h"
#include "engine/render/models/model.h"

namespace Drevolt {
namespace {

// Keep this in step with the list of strings in `MakeMachine`, which is matched by position.
enum class Kind { Car, Tracked, Boat, Helicopter };

Data Records() { return Assets::Json("vehicles/vehicles.json"); }

/// Calls `add` for each wheel, with whether it is on the right and on the first axle.
void AddWheels(Object& root, const Data& record, WheelTuning tuning,
               const std::function<void(VehicleWheel&, bool, bool)>& add) {
    // `tuning` is a copy of the caller's preset, and the record's values are laid over it.
    record.Read("radius", tuning.radius);
    record.Read("inertia", tuning.inertia);
    record.Read("spinDamping", tuning.spinDamping);
    record.Read("holdingTorque", tuning.holdingTorque);
    for (int axle = 0; axle < record["z"].Size(); ++axle) {
        for (const float side : {-1, 1}) {
            // The hub sits one radius up, so the wheel touches the root's ground level. With x
            // 0.8, radius 0.4 and z [1.4, -1.3] the wheels come as front left, front right, rear
            // left, rear right. Callers count on that: the first z must be the front axle, and the
            // last wheel is the rear right one.
            const Vec3 hub{side * record["x"].Float(), tuning.radius, record["z"][axle].Float()};
            add(root.AddChild("Wheel", hub).Add<VehicleWheel>(tuning), side > 0, axle == 0);
        }
    }
}

Vehicle& MakeCar(Object& root, const Data& record) {
    auto& car = root.Add<FourWheeled>();
    record.Read("centerOfMassOffset", car.centerOfMassOffset);
    record.Read("maxTorque", car.maxTorque);
    record.Read("maxSteerAngle", car.maxSteerAngle);
    record.Read("turningRange", car.turningRange);
    record.Read("wheelSteerFactor", car.wheelSteerFactor);
    car.steerMesh = root.FindDeep("Steering");
    AddWheels(root, record["wheels"], {}, [&](VehicleWheel& wheel, bool, bool front) {
        // Only the "Tyre" child is scaled, so the wheel's object keeps a scale of one and the
        // trail's offset below stays in metres.
        Model::Load("vehicles/wheel")->AddTo(wheel.Self().AddChild("Tyre")).SetLocalScale(Vec3(wheel.tuning.radius));
        // All wheels are driven, and those of the first axle steer.
        car.wheels.push_back({.Wheel = wheel, .power = true, .redirect = front});
    });
    // The last wheel is on the right at +x, so an offset of -x brings the dust to the middle of
    // the car. The record must list at least one axle, or there is no last wheel.
    AddTrail(car.wheels.back().Wheel->Self(), "wheel_dust", {-record["wheels"]["x"].Float(), -0.2f, 0});
    return car;
}

// Builds a chain of three bodies: the hull carries the turret on a driven ring, and the turret
// carries the cannon on a hinge. The hull's `RigidBody` must already be there, and `MountTurret`
// later fetches both joints for the gun.
void AddTurret(ArmouredCar& tank) {
    Object& turret = *tank.Self().Find("Turret");
    turret.Add<BoxCollider>(Vec3{2.1f, 0.7f, 2.6f}, Vec3{0, 0.45f, -0.1f});
    tank.rig = turret.Add<RigidBody>(1500);
    // With the centre of mass on the pivot, the turret's weight puts no turning load on its joint.
    // The barrel gets the same below.
    tank.rig->SetCenterOfMass({});
    auto& ring = turret.Add<DrivenJoint>();
    ring.motion = DrivenJoint::Motion::Swivel;
    ring.drive = {4e5f, 5e4f};
    ring.Connect(*tank.Get<RigidBody>());
    tank.joint = ring;

    Object& cannon = *turret.Find("Cannon");
    RigidBody& barrel = cannon.Add<RigidBody>(300);
    barrel.SetCenterOfMass({});
    auto& trunnion = cannon.Add<SpringHinge>();
    trunnion.limits = {-22, 8};
    trunnion.drive = {2e5f, 2e4f};
    trunnion.Connect(*tank.rig);
    // The hull is interpolated too; if these were not, they would jitter against it between
    // physics steps.
    tank.rig->interpolate = barrel.interpolate = true;
}

Vehicle& MakeTracked(Object& root, const Data& record) {
    auto& tank = root.Add<ArmouredCar>();
    record.Read("centerOfMassOffset", tank.centerOfMassOffset);
    AddWheels(root, record["wheels"], WheelTuning::Track(),
              [&](VehicleWheel& wheel, bool right, bool) { (right ? tank.R : tank.L).push_back(wheel); });
    // Half the distance between the tracks: the left belt hangs at -x and the right one at +x, in
    // line with the wheels.
    const float x = record["wheels"]["x"].Float();
    tank.UvUpdateL = AddTrack(root, record["track"].List<Vec2>(), -x);
    tank.UvUpdateR = AddTrack(root, record["track"].List<Vec2>(), x);
    // 2 * pi / 60 makes metres a second of rpm times radius, and the division makes links of
    // metres. For example, 100 rpm at a radius of 0.4 m is about 4.19 m/s, or 14 links a second.
    tank.UvUpdateSpeedScale = 2 * kPi / 60 / kTrackLinkLength; // from rpm x radius to links a second
    tank.tracksL = tank.UvUpdateL->Self();
    tank.tracksR = tank.UvUpdateR->Self();
    tank.needDetach = {tank.tracksL, tank.tracksR};
    tank.campMarker = root.Add<CampMarker>();
    AddTurret(tank);
    // The right track stands at +x, so -x puts the dust on the centre line, near the back.
    AddTrail(*tank.tracksR, "wheel_dust", {-x, 0.3f, -2.6f});
    return tank;
}

Vehicle& MakeBoat(Object& root, const Data& record) {
    auto& boat = root.Add<Boat>();
    record.Read("floatAcceleration", boat.floatAcceleration);
    record.Read("floatDepth", boat.floatDepth);
    record.Read("speed", boat.speed);
    record.Read("turnSpeed", boat.turnSpeed);
    record.Read("stability", boat.stability);
    // The sampling points are child objects, so they move and tilt with the hull.
    for (Vec3 sampler : record["floats"].List<Vec3>())
        boat.floatingSamplers.push_back(root.AddChild("Float", sampler));
    AddTrail(root, "wake", {0, -0.25f, -3.4f});
    return boat;
}

Vehicle& MakeHelicopter(Object& root, const Data& record) {
    auto& helicopter = root.Add<heliport>();
    record.Read("propellersForce", helicopter.propellersForce);
    record.Read("mobility", helicopter.mobility);
    record.Read("propellersForceScale", helicopter.propellersForceScale);
    helicopter.propellers = root.Find("Rotor");
    root.Find("TailRotor")->Add<TailRotor>().helicopter = helicopter;
    // Puts the centre of mass at the root's origin, however the boxes are laid out.
    root.Get<RigidBody>()->SetCenterOfMass({});
    // The outside view hangs 18 m behind and 6 m above the root, and its camera stays off until
    // something enables it.
    helicopter.TpsPoint = root.AddChild("TpsPoint", {0, 6, -18}, FromEuler(6, 0, 0));
    helicopter.TPSCamera = AddViewCamera(*helicopter.TpsPoint, 55);
    return helicopter;
}

Vehicle& MakeMachine(Object& root, const Data& record) {
    switch (record["kind"].OneOf<Kind>({"car", "tracked", "boat", "helicopter"})) {
    case Kind::Tracked: return MakeTracked(root, record);
    case Kind::Boat: return MakeBoat(root, record);
    case Kind::Helicopter: return MakeHelicopter(root, record);
    case Kind::Car: break;
    }
    return MakeCar(root, record);
}

void AddBody(Object& root, const Data& record) {
    const float friction = record["friction"].Or(0.4f);
    // A box in the record is its centre, then its size, while the collider takes the size first;
    // hence the swapped indices.
    for (const Data& box : record["boxes"].Items())
        root.Add<BoxCollider>(box[1].As<Vec3>(), box[0].As<Vec3>()).SetFriction(friction);
    auto& body = root.Add<RigidBody>(record["mass"].Float());
    record.Read("drag", body.drag);
    record.Read("angularDrag", body.angularDrag);
    // Continuous collision keeps a fast vehicle from passing through thin things between two
    // physics steps.
    body.interpolate = body.continuous = true;
}

void ReadToughness(Vehicle& vehicle, const Data& record) {
    record.Read("maxHealth", vehicle.maxHealth);
    record.Read("burnTime", vehicle.burnTime);
    record.Read("crashDamageSpeedThrehshold", vehicle.crashDamageSpeedThrehshold);
    record.Read("crashDamageMultiplier", vehicle.crashDamageMultiplier);
    record.Read("crashSkipsBurn", vehicle.crashSkipsBurn);
    record.Read("directJavelinPath", vehicle.directJavelinPath);
    record.Read("exitWhenTakingFire", vehicle.exitWhenTakingFire);
    if (const Data target = record["target"])
        vehicle.targetType = target.OneOf<Unit::AimsType>({"Infantry", "InfantryGroup", "Unarmored", "Armored", "Air"});
}

/// What it rams, looks ahead for and is walked round by all follow from its first box.
void ReadOutline(Vehicle& vehicle, const Data& record) {
    // The first box must therefore be the main hull. A size of {2, 1.5, 4} gives a `ramSize` of
    // {1, 0.75, 2} and, unless the record sets its own, an `avoidanceSize` of {1.5, 2.5}: half the
    // width and length plus 0.5.
    const Vec3 center = record["boxes"][0][0].As<Vec3>(), size = record["boxes"][0][1].As<Vec3>();
    vehicle.ramOffset = center;
    vehicle.ramSize = size / 2.0f;
    vehicle.avoidanceSize = record["avoidanceSize"].Or(Vec2{size.x, size.z} / 2.0f + 0.5f);
    record.Read("pathingRadius", vehicle.pathingRadius);
    // Boats and helicopters list no wheels and so go without the sensor, which is for what drives
    // on the ground.
    if (!record["wheels"])
        return;
    // Sits on the front face of the box: for a length of 4, 2 m ahead of its centre.
    vehicle.blockSensor = vehicle.Self().AddChild("BlockSensor", center + kForward * (size.z / 2));
    vehicle.blockSensor->SetLocalScale({size.x + 0.4f, 2, 1});
}

void BuildVehicle(Object& root, const Data& record) {
    root.SetLayer(Layers::kVehicle);
    Model::Load("vehicles/" + record["model"].String())->AddTo(root);
    // Comes before `MakeMachine`, which connects the tank's turret to this body and moves the
    // helicopter's centre of mass.
    AddBody(root, record);
    Vehicle& vehicle = MakeMachine(root, record);
    ReadToughness(vehicle, record);
    ReadOutline(vehicle, record);
    vehicle.blip = Sprite::Icon(record["blip"].String());
    // Needs the machine's component, which decides how the engine sounds.
    AddSoundsAndFire(vehicle, record["engine"].String(), record["fire"].As<Vec3>());
    // Last, because mounted weapons reach for the turret, the cannon and their joints.
    for (const Data& seat : record["seats"].Items())
        vehicle.seats.push_back(AddSeat(vehicle, seat));
}

} // namespace

void RegisterVehicles() {
    // The record is captured by value, so the builder doesn't depend on the loop's variable, which
    // is gone when the loop ends.
    for (const Data& record : Records().Items())
        Templates::Add("Vehicle/" + record.Key(), [record](Object& root) { BuildVehicle(root, record); });
}

CarrierGenerationPoint& AddVehicleSpawner(std::string_view vehicle, Vec3 surface, float yaw) {
    constexpr float kDrop = 0.1f; // m, so that it never starts inside the ground
    // Captures `vehicle` by reference, which holds because the template is used up before this
    // function returns. `RegisterVehicles` must have run, or there is no template by that name.
    const Template spawner("VehicleSpawner", [&](Object& root) {
        root.Add<CarrierGenerationPoint>().asset = Templates::Get("Vehicle/" + std::string(vehicle));
    });
    // A record with a lift of 0.5 starts 0.6 m above the surface.
    const float lift = Records()[vehicle]["lift"].Or(0.0f) + kDrop;
    return *spawner.Instantiate(surface + kUp * lift, FromEuler(0, yaw, 0)).Get<CarrierGenerationPoint>();
}

} // namespace Drevolt
