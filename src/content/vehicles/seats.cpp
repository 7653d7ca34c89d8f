/*
 * Turns a seat record into a `Chair` on its vehicle and, if the record names a weapon, builds that
 * weapon with its sight. `AddSeat` makes the chair and its collider, then `Mount` reads the
 * weapon's record, creates a hidden sight and picks a builder by kind. The builders arm their
 * weapon through `Arm` and hang marks on `seat.UI`, so both that and `seat.vehicle` must be set
 * before they run. They also look up parts of the vehicle by name, so its model has to be loaded
 * first.
 */
#include "content/vehicles/seats.h"

#include "combat/vehicles/carrier_weapons.h"
#include "content/ui/kit.h"
#include "content/weapons/weapons.h"
#include "core/flow/quality.h"
#include "core/layers.h"
#include "engine/data/assets.h"
#include "engine/render/models/model.h"
#include "player/hud/vehicle_indicators.h"

namespace Drevolt {
namespace {

// The order must match the list of strings in `Mount`, as a word is turned into an enumerator by
// its place there.
enum class Mounting { Horn, Swivel, Turret, Pods, Chin };

constexpr Color kSightColor = Color::Hex(0x7DFFB0, 0.85f);
constexpr Vec3 kSeatedEye{0, 0.85f, 0.2f};

Object& AddMarks(Object& parent, const char* model, Vec3 position, Quat rotation = {}) {
    Object& marks = Model::Load(model)->AddTo(parent.AddChild("Marks", position, rotation));
    // Marks are an aid to the eye and not part of the vehicle, so the whole tree goes on the
    // effects layer and casts no shadow.
    marks.SetLayerOfTree(Layers::kEffects);
    for (Renderer* renderer : marks.AllInTree<Renderer>())
        renderer->shadows = ShadowMode::Off;
    return marks;
}

/// A ring round the middle of the screen; `graded` adds a scale to each side of it.
void AddReticle(Object& sight, float diameter, bool graded) {
    using namespace Ui;
    Canvas& canvas = MakeCanvas(sight.AddChild("Reticle"), Theme::kCrosshairOrder);
    AddBox(canvas, "Ring", Centered(Vec2(diameter)), kSightColor, Image::kRound).ringWidth = 3;
    // With a diameter of 520 the arms are centred 330 from the middle and reach from 260, the edge
    // of the ring, to 400. The ticks stand at 65, 130 and 195, inside the ring.
    for (const float side : {-1, 1}) {
        AddBox(canvas, "Arm", Around(kMiddle, {side * (diameter / 2 + 70), 0}, {140, 3}), kSightColor);
        for (int tick = 1; graded && tick <= 3; ++tick)
            AddBox(canvas, "Tick", Around(kMiddle, {side * diameter * float(tick) / 8, 0}, {3, 18}), kSightColor);
    }
    // The rungs get shorter as they get farther from the middle: 78, 56 and 34 wide.
    for (int rung = 1; graded && rung <= 3; ++rung)
        AddBox(canvas, "Rung", Around(kMiddle, {0, -diameter * float(rung) / 9}, {100 - 22 * rung, 3}), kSightColor);
}

// Renames `object` to the key of the weapon's record, so a later search for its old name, such as
// "Gun" or "Mount", no longer finds it.
template <class Kind> Kind& Arm(Object& object, const Data& record, Object& muzzle) {
    auto& weapon = object.Add<Kind>();
    object.name = record.Key(); // the HUD shows it
    ConfigureWeapon(weapon, record, muzzle);
    return weapon;
}

CarrierWeapon& MountSwivel(Chair& seat, const Data& seatRecord, const Data& record) {
    // The mount is the chair's sibling and not its child, because the chair may be moved under the
    // gun's base below, which would otherwise make a loop in the tree.
    Object& mount =
        seat.Self().Parent()->AddChild("Mount", seatRecord["mount"].As<Vec3>(), seat.Self().LocalRotation());
    Model::Load("vehicles/machine_gun")->AddTo(mount);
    auto& gun = Arm<CarrierMachineGun>(mount, record, *mount.FindDeep("Muzzle"));
    gun.baseTransform = mount.FindDeep("Base");
    gun.gunTransform = mount.FindDeep("Gun");
    gun.GetCamera = AddViewCamera(*mount.FindDeep("Eye"), 48);
    // The chair keeps its local pose, so for such a seat the record's "at" ends up measured from
    // the gun's base. The sight is the chair's child and goes along.
    if (seatRecord["turnsWithGun"].Or(false))
        seat.Self().SetParent(gun.baseTransform, Object::Keep::LocalPose);
    AddReticle(*seat.UI, 150, false);
    return gun;
}

// Relies on the two joints that `AddTurret` puts on the turret and the cannon, so seats must be
// added after the machine itself is made.
CarrierWeapon& MountTurret(Chair& seat, const Data& record) {
    Object& hull = seat.vehicle->Self();
    Object &turret = *hull.FindDeep("Turret"), &cannon = *hull.FindDeep("Cannon");
    auto& gun = Arm<TankMachineGun>(hull.AddChild("Weapon"), record, *cannon.Find("Muzzle"));
    gun.towerJoint = turret.Get<DrivenJoint>();
    gun.cannonJoint = cannon.Get<SpringHinge>();
    // Both view points are children of the cannon, so the view swings and tilts with it.
    seat.vehicle->FpsPoint = cannon.Find("FpsPoint");
    seat.vehicle->TpsPoint = cannon.Find("TpsPoint");
    Object& eye = cannon.AddChild("Eye", seat.vehicle->FpsPoint->LocalPosition());
    gun.GetCamera = AddViewCamera(eye, 42);

    // The sight leaves the chair for the cannon's eye, so that it stays in line with the barrel.
    // The dial's position below is therefore measured from the eye: half a metre ahead, a little
    // to the left and down.
    seat.UI->SetParent(&eye, Object::Keep::LocalPose);
    AddReticle(*seat.UI, 520, true);
    Object& dial = AddMarks(*seat.UI, "vehicles/hull_mark", {-0.17f, -0.09f, 0.5f}, FromEuler(-90, 0, 0));
    dial.SetLocalScale(Vec3(0.022f));
    auto& indicator = dial.Find("Hull")->Add<HullIndicatorGUI>();
    indicator.hull = hull;
    indicator.other = turret;
    return gun;
}

CarrierWeapon& MountPods(Chair& seat, const Data& record) {
    Object& hull = seat.vehicle->Self();
    auto& pods = Arm<DualWeapon>(hull.AddChild("Weapon"), record, *hull.Find("MuzzleLeft"));
    // `Arm` takes a single muzzle, so the left one serves there and the pair is set afterwards.
    pods.muzzles = {hull.Find("MuzzleLeft"), hull.Find("MuzzleRight")};
    const Object& marks = AddMarks(*seat.UI, "vehicles/cockpit_marks", kSeatedEye);
    marks.Find("Level")->Add<HUDAngleHelper>();
    marks.Find("Horizon")->Add<HUDHelper>();
    marks.Find("Course")->Add<HUDDirectionHelper>();
    return pods;
}

CarrierWeapon& MountChinGun(Chair& seat, const Data& record) {
    // This object belongs to the vehicle's model, and `Arm` renames it at the end, so look up
    // "Gun" before that.
    Object& gun = *seat.vehicle->Self().Find("Gun");
    AddViewCamera(*gun.Find("Eye"), 18).SetEnabled(true); // the weapon finds it, and switches it off
    AddReticle(*seat.UI, 300, true);
    return Arm<CarrierCameraWeapon>(gun, record, *gun.Find("Muzzle"));
}

CarrierWeapon& Mount(Chair& seat, const Data& seatRecord) {
    const Data record = Assets::Json("vehicles/weapons.json")[seatRecord["weapon"].String()];
    // Made before the switch, because the builders fill it. It starts inactive, and for a horn it
    // stays empty.
    seat.UI = seat.Self().AddChild("Sight");
    seat.UI->SetActive(false);
    switch (record["kind"].OneOf<Mounting>({"horn", "swivel", "turret", "pods", "chin"})) {
    case Mounting::Swivel: return MountSwivel(seat, seatRecord, record);
    case Mounting::Turret: return MountTurret(seat, record);
    case Mounting::Pods: return MountPods(seat, record);
    case Mounting::Chin: return MountChinGun(seat, record);
    case Mounting::Horn: break;
    }
    Object& horn = seat.vehicle->Self().AddChild("Weapon");
    return Arm<whistle>(horn, record, horn);
}

} // namespace

Camera& AddViewCamera(Object& object, float fieldOfView) {
    auto& camera = object.Add<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.isMain = true;
    // Leaves out the first-person layer and keeps all the others.
    camera.cullingMask = ~MaskOf(Layers::kFirstPerson);
    camera.SetEnabled(false);
    object.Add<CameraLayerCull>();
    return camera;
}

Chair& AddSeat(Vehicle& vehicle, const Data& record) {
    // With "on" the seat is a child of that part and moves with it, and "at" and "yaw" are
    // relative to the part instead of the vehicle.
    Object& carrier = record["on"] ? *vehicle.Self().FindDeep(record["on"].String()) : vehicle.Self();
    Object& object =
        carrier.AddChild(record["name"].String(), record["at"].As<Vec3>(), FromEuler(0, record["yaw"].Or(0.0f), 0));
    auto& seat = object.Add<Chair>();
    seat.vehicle = vehicle;
    if (const Data role = record["role"])
        seat.function = role.OneOf<Chair::functions>({"Driver", "Pilot", "Gunner", "Passenger"});
    if (const Data pose = record["pose"])
        seat.pose = pose.OneOf<Chair::Pose>({"Chair", "Quad"});
    seat.BanEnter = record["enclosed"].Or(false);
    seat.GetOffPos = record["exit"].As<Vec3>();

    object.SetLayer(Layers::kSeat);
    // Asked after the role has been read, so that the tag fits the finished seat.
    object.tag = seat.Steers() ? Tags::kDriverSeat : "";
    // Takes size, then centre. The default box is 1.7 high and centred 0.4 up, so it reaches from
    // 0.45 below the seat to 1.25 above it. It answers queries only and doesn't push against
    // anything.
    object.Add<BoxCollider>(record["reach"].Or(Vec3{1.1f, 1.7f, 1.1f}), kUp * 0.4f).SetRole(ColliderRole::QueryOnly);
    // Comes last, since a swivel gun may give the chair a new parent.
    if (record["weapon"])
        seat.Tool = Mount(seat, record);
    return seat;
}

} // namespace Drevolt
