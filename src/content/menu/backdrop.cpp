// The town square behind the menu, from assets/menu/backdrop.json. The soldier stands on the origin and faces +z; the
// camera looks at him along -z, so +x is the left of the screen.
#include "content/menu/menu_scene.h"
#include "content/soldiers/soldier_rig.h"
#include "content/soldiers/soldiers.h"
#include "content/soldiers/wardrobe.h"
#include "content/voxel/buildings.h"
#include "content/weapons/weapons.h"
#include "core/layers.h"
#include "core/progress.h"
#include "engine/data/assets.h"
#include "engine/render/atmosphere.h"
#include "engine/render/light.h"
#include "engine/render/picture.h"
#include "engine/scene/resources.h"

namespace Drevolt {
namespace {

// This layer alone keeps the gun stage apart from the town: the town's sun and camera mask it out,
// and the stage's own sun and camera take in nothing else.
constexpr int kWeaponLayer = Layers::kInterface;

// The record needs "at"; "yaw" may be left out and then counts as 0. Pitch and roll stay 0.
Object& AddPlace(Object& parent, std::string name, const Data& record) {
    return parent.AddChild(std::move(name), record["at"].As<Vec3>(), FromEuler(0, record["yaw"].Or(0.0f), 0));
}

/// Spins the rotors of a helicopter under a `MoveMe`, and turns its nose the way that it is moved.
class Patrol : public Component {
    // The helicopter needs children named Rotor and TailRotor and a parent that carries `MoveMe`,
    // since none of them is checked before use.
    void OnFrame() override {
        constexpr float kRotorRate = 1100, kTurnRate = 140, kNoseDown = 8; // degrees a second; degrees
        for (const char* rotor : {"Rotor", "TailRotor"})
            Self().Find(rotor)->RotateLocally({0, 0, kRotorRate * Time::Delta()});
        // The heading is local to the flight object, so its yaw comes on top of the one in the
        // plan: 0 on the way out, 180 on the way back, with the nose 8 degrees down both ways. At
        // 140 degrees a second the half turn takes about 1.3 s.
        const Quat heading = FromEuler(kNoseDown, Self().Parent()->Get<MoveMe>()->forwarding ? 0 : 180, 0);
        Self().SetLocalRotation(RotateTowards(Self().LocalRotation(), heading, kTurnRate * Time::Delta()));
    }
};

void AddSun(Object& parent, const Data& record, LayerMask shinesOn) {
    auto& sun = parent.AddChild("Sun", {}, FromEuler(record["angles"].As<Vec3>())).Add<Light>(Light::Kind::Sun);
    sun.color = record["color"].As<Color>();
    sun.intensity = record["intensity"].Float();
    sun.cullingMask = shinesOn;
}

/// The looks of a template, without anything that would act.
void AddReplica(Object& place, const Template& recipe) {
    // Each piece hangs directly under the place, however deep it lay in the template. That is why
    // the whole position, rotation and scale are handed over, not the local ones: the parents in
    // between are not copied.
    for (const MeshRenderer* original : recipe.Inspect().AllInTree<MeshRenderer>()) {
        Object& piece = place.AddChild(original->Self().name, original->Position(), original->Rotation());
        piece.SetLocalScale(original->Self().Scale());
        piece.Add<MeshRenderer>(original->mesh).materials = original->materials;
    }
}

void AddSquare(Object& root, const Data& plan) {
    Model::Load("menu/square")->AddTo(root.AddChild("Square")).Get<Renderer>()->shadows = ShadowMode::Off;
    for (const Data& building : plan["buildings"].Items())
        PlaceBuilding(root, building["design"].String(), building["at"].As<Vec3>(), building["yaw"].Or(0.0f),
                      building["palette"].Or(""));
    for (const Data& prop : plan["props"].Items())
        Model::Load(prop["model"].String())->AddTo(AddPlace(root, "Prop", prop));
    // Vehicles come from templates rather than from plain models, so they pass through
    // `AddReplica`, which takes over nothing but their meshes and materials.
    for (const Data& vehicle : plan["vehicles"].Items())
        AddReplica(AddPlace(root, "Vehicle", vehicle), Templates::Get(vehicle["template"].String()));
    Model::Load("menu/globe")->AddTo(AddPlace(root, "Globe", plan["globe"])).Add<RotateMe>();

    // `MoveMe` sits on the flight object and `Patrol` on the helicopter below it, where `Patrol`
    // looks for its parent. Turning the nose is then a local rotation that leaves the flight
    // object's own rotation alone.
    Object& flight = AddPlace(root, "Flight", plan["helicopter"]);
    flight.Add<MoveMe>();
    Model::Load("vehicles/attack_helicopter")->AddTo(flight.AddChild("Helicopter")).Add<Patrol>();
}

// Fills the runner's half of `run`, which must exist already. The two ends are made first, because
// the runner is placed on one and turned to face the other.
void AddRunner(Object& root, MenuRun& run, const Data& plan) {
    run.Time = plan["seconds"].Float();
    run.StartTra = root.AddChild("RunStart", plan["from"].As<Vec3>());
    run.EndTra = root.AddChild("RunEnd", plan["to"].As<Vec3>());
    run.ManTra = root.AddChild("Runner", run.StartTra->Position());
    run.ManTra->LookAt(run.EndTra->Position());
    AddArmedSoldier(*run.ManTra, plan["skin"].Int(), plan["weapon"].String());
    Animator& animator = *SoldierRig::AddTo(*run.ManTra).animator;
    animator.SetBool("moving", true);
    animator.SetBool("sprinting", true);
    // The legs are given the speed of the run over the ground, so that the stride fits the
    // distance covered: 12 units in 3 seconds give 4. "seconds" is the divisor and must be above
    // zero.
    animator.SetFloat("movement y", Distance(run.StartTra->Position(), run.EndTra->Position()) / run.Time);
}

Camera& AddView(Object& root, MenuRun& run, const Data& plan) {
    // The name serves both as the child's name and as the key in the plan, so all four keys must
    // be there. The viewpoints hold a position but no angles; those are read once, for the camera.
    const auto viewpoint = [&](const char* name) -> Object& { return root.AddChild(name, plan[name].As<Vec3>()); };
    run.MenuShowTra = viewpoint("menu");
    run.RoleShowTra = viewpoint("figure");
    run.RoleHalfShowTra = viewpoint("halfFigure");
    run.WeaponShowTra = viewpoint("weapon");
    auto& camera =
        root.AddChild("Camera", run.MenuShowTra->Position(), FromEuler(plan["angles"].As<Vec3>())).Add<Camera>();
    camera.fieldOfView = plan["fieldOfView"].Float();
    camera.shadowDistance = plan["shadowDistance"].Float();
    camera.cullingMask = ~MaskOf(kWeaponLayer);
    run.GetCamera = camera;
    return camera;
}

// The stage is a root object of its own, not a child of the backdrop, and starts switched off.
// `scene.weaponStage` is the handle by which it can be switched on.
void AddWeaponStage(MenuScene& scene, const Data& plan) {
    Object& stage = Object::Create("WeaponStage");
    stage.SetActive(false);
    stage.SetLayer(kWeaponLayer);
    AddSun(stage, plan["sun"], MaskOf(kWeaponLayer));
    auto& camera = stage.AddChild("GunCamera", plan["camera"].As<Vec3>()).Add<Camera>();
    camera.fieldOfView = plan["fieldOfView"].Float();
    camera.clear = Camera::Clear::Color;
    camera.background = kClear;
    camera.cullingMask = MaskOf(kWeaponLayer);
    camera.shadowDistance = 0;
    scene.menu.GunCamera = camera;
    scene.weaponStage = stage;
}

} // namespace

// The skeleton has to come first, because the weapon hangs from its RightHand bone and the search
// for that bone is not checked. No rig is added here: a caller who wants the soldier to move or
// strike a pose adds `SoldierRig` afterwards.
void AddArmedSoldier(Object& model, int skin, std::string_view weapon) {
    Wardrobe::AddSkeleton(model);
    Wardrobe::AddHead(model, 0, skin);
    Wardrobe::AddBody(model, 0, skin);
    AddWeaponDisplay(model.FindDeep("RightHand")->AddChild("Weapon"), weapon);
}

Sprite ArmedSoldierPicture(int skin, const std::string& weapon) {
    // The cache name holds both skin and weapon, such as "armed soldier 0SCAR", so that a
    // different pair gets a picture of its own.
    return Resources::Cached<Texture>("armed soldier " + std::to_string(skin) + weapon, [&] {
        const Template sitter("Sitter", [&](Object& model) {
            AddArmedSoldier(model, skin, weapon);
            SoldierRig::AddTo(model).Strike("carry");
        });
        // The focus box runs from 0.72 to 2 in height and is 1.12 wide, so the picture is framed
        // on the upper part of the soldier.
        return PictureOf(sitter.Inspect(), {.size = {512, 512},
                                            .view = {-2, 170, 0},
                                            .margin = 0,
                                            .focus = {{-0.62f, 0.72f, -0.1f}, {0.5f, 2, 0.1f}}});
    });
}

void AddBackdropScenery(MenuScene& scene) {
    const Data plan = Assets::Json("menu/backdrop.json");
    SceneAtmosphere() = Atmosphere::FromData(plan["atmosphere"]);
    Object& root = Object::Create("Backdrop");
    AddSun(root, plan["sun"], ~MaskOf(kWeaponLayer));
    AddSquare(root, plan);

    MainMenu& menu = scene.menu;
    // `MenuRun` is added before the camera and the runner, as `AddView` and `AddRunner` both write
    // into it.
    menu.menuRun = root.Add<MenuRun>();
    menu.UICamera = AddView(root, *menu.menuRun, plan["camera"]);
    AddRunner(root, *menu.menuRun, plan["runner"]);
    menu.localPlayerWatchManSkin = AddPosedSoldier(AddPlace(root, "Figure", plan["figure"]), Progress::SkinSide());
    scene.figure = menu.localPlayerWatchManSkin->Self();
    AddWeaponStage(scene, plan["weaponStage"]);
}

} // namespace Drevolt
