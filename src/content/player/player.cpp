/*
 * Registers the templates for the player's rig and his battle interface, and creates the two
 * cameras that belong to a map. BuildRig makes one object with a capsule, a walker and a
 * PlayerInput, then hangs cameras, sounds and a body under it and hands references to them to the
 * walker and the input. Both of the rig's world cameras start disabled, so the background camera
 * gives the view until one of them is enabled. The templates have to be registered before a scene
 * asks for them.
 */
#include "content/player/player.h"

#include "content/maps/maps.h"
#include "content/player/screens.h"
#include "content/soldiers/soldiers.h"
#include "core/flow/quality.h"
#include "core/layers.h"
#include "core/units/unit.h"
#include "core/world/props.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "player/hud/minimap.h"
#include "player/pace_simulation_system.h"
#include "player/player_input.h"
#include "player/rig/background_camera.h"
#include "player/rig/first_person_controller.h"

namespace Drevolt {
namespace {

constexpr float kEyeAboveMiddle = 0.74f; ///< m, from the capsule's
constexpr float kWeaponField = 40;       ///< degrees; the weapons are posed for it
constexpr float kOutsideField = 72;

// The player's two world cameras and the map's background view share this. The mask leaves out the
// first-person layer, so what the player holds in first person is left to the weapon camera.
Camera& AddWorldCamera(Object& object) {
    auto& camera = object.Add<Camera>();
    camera.cullingMask = ~MaskOf(Layers::kFirstPerson);
    object.Add<CameraLayerCull>();
    object.Add<AudioListener>();
    return camera;
}

/// Off until the first spawn, ears and all.
Camera& AddPlayerCamera(Object& object) {
    Camera& camera = AddWorldCamera(object);
    camera.isMain = true;
    camera.SetEnabled(false);
    object.Get<AudioListener>()->SetEnabled(false);
    return camera;
}

// Draws the first-person layer over the finished picture. Clearing just the depth keeps the
// world's colours but forgets its distances, so a wall close by can't cut into the weapon. The
// near plane is 1 cm away because the weapon sits almost against the eye.
Camera& AddWeaponCamera(Object& object) {
    auto& camera = object.Add<Camera>();
    camera.clear = Camera::Clear::Depth;
    camera.depth = 1;
    camera.cullingMask = MaskOf(Layers::kFirstPerson);
    camera.fieldOfView = kWeaponField;
    camera.nearClip = 0.01f;
    camera.farClip = 20;
    camera.SetEnabled(false);
    return camera;
}

// The weapon camera and the shoulder are both children of the eye, so they turn and move with it
// and the weapon keeps its place on the screen. The third-person camera hangs from the rig itself
// and takes no part in the head's movement.
void AddEyes(PlayerInput& player, FirstPersonController& walker) {
    Object& head = player.Self().AddChild("CameraParent", kUp * kEyeAboveMiddle);
    Object& eye = head.AddChild("FirstPersonCamera");
    walker.cameraParent = head;
    walker.m_Camera = player.fpsCamera = AddPlayerCamera(eye);
    player.weaponCamera = AddWeaponCamera(eye.AddChild("WeaponCamera"));

    Object& shoulder = eye.AddChild("Shoulder");
    shoulder.SetLayer(Layers::kFirstPerson);
    player.fpsItemContainer = shoulder.AddChild("WeaponParent").AddChild("Items");
    player.Shoulder = shoulder.Add<PaceSimulationSystem>();
    player.Shoulder->getCamera = player.fpsCamera;

    player.tpsCamera = AddPlayerCamera(player.Self().AddChild("ThirdPersonCamera"));
    player.tpsCamera->fieldOfView = kOutsideField;
}

/// The map's ground sets them; a rig made elsewhere walks on the plain ones.
std::string FootstepsHere() {
    const std::string& scene = Scenes::Active().name;
    return std::ranges::count(kMapNames, scene) ? FootstepsOn(scene) : "footstep";
}

// Two sources are needed: the rig's own at volume 0.7, and one on a child object for passing
// shots, whose blend of 1 makes it fully positional.
void AddSounds(PlayerInput& player, FirstPersonController& walker) {
    player.Self().Add<AudioSource>().volume = 0.7f;
    walker.m_FootstepSounds = Sounds::Variants(FootstepsHere());
    walker.m_JumpSound = Sounds::Get("jump");
    walker.m_LandSound = Sounds::Get("land");

    Object& passingShots = player.Self().AddChild("PassingShots");
    player.SeArry = passingShots.Add<AudioList>();
    player.SeArry->list = Sounds::Variants("flyby");
    player.SeArry->audioSource = passingShots.Add<AudioSource>();
    player.SeArry->audioSource->spatialBlend = 1;
}

// The walker and the input come before the eyes and sounds, since those helpers fill in fields of
// both.
void BuildRig(Object& rig, int side) {
    rig.SetLayer(Layers::kPlayer);
    rig.Add<CharacterCapsule>().stepHeight = 0.45f;
    auto& walker = rig.Add<FirstPersonController>();
    auto& player = rig.Add<PlayerInput>();
    AddEyes(player, walker);
    AddSounds(player, walker);

    // The rig's origin is the middle of the capsule, so the feet lie half a standing height below
    // it, and the body stands there.
    player.feet = rig.AddChild("Feet", kDown * PlayerInput::kStandingHeight / 2.0f);
    Unit& body = AddPlayerBody(*player.feet, {}, side);
    // The link goes both ways: the body takes its orders from the player, and the player knows
    // which unit is his.
    body.brains = player;
    player.unit = body;
    player.characterMesh = StandingRenderers(body);
}

// The HUD and the loadout panel come before the minimap because each returns the place that the
// minimap needs.
void BuildPlayingUI(Object& root) {
    root.SetLayer(Layers::kInterface);
    Ui::AddCrosshair(root, "Crosshair").canvas->SetEnabled(false);
    RectTransform& inHud = AddHud(root);
    RectTransform& inLoadoutPanel = AddLoadoutPanel(root);
    AddMinimap(root, inHud, inLoadoutPanel);
    AddPauseMenu(root);
}

} // namespace

void RegisterPlayer() {
    // The side is captured by value, because the builder runs long after this loop has ended.
    for (const int side : {0, 1})
        Templates::Add("PlayerRig/" + std::to_string(side), [side](Object& rig) { BuildRig(rig, side); });
    Templates::Add("PlayingUI", BuildPlayingUI);
}

void AddMapCameras(Vec3 center, float halfSize, Vec3 backgroundPosition, Quat backgroundRotation) {
    constexpr float kAltitude = 90; ///< m: above every roof and hill, and below most of the haze
    Object& overhead = Object::Create("MinimapCamera");
    // A pitch of 90 degrees looks straight down.
    overhead.SetPose(center + kUp * kAltitude, FromEuler(90, 0, 0));
    auto& camera = overhead.Add<Camera>();
    camera.orthographic = true;
    // An orthographic size is half the height of the view, so a half size of 50 shows 100 m from
    // edge to edge.
    camera.orthographicSize = halfSize;
    // Three altitudes are 270 m, which reaches 180 m below the height of the map's centre.
    camera.farClip = 3 * kAltitude;
    camera.shadowDistance = 0;
    camera.cullingMask = Layers::kMarkable | MaskOf(Layers::kWater, Layers::kBackdrop);
    camera.SetEnabled(false); // it draws once, when asked
    overhead.Add<MinimapSystem>();

    Object& background = Object::Create("BackgroundCamera");
    background.SetPose(backgroundPosition, backgroundRotation);
    Camera& view = AddWorldCamera(background);
    // The low depth puts this view beneath any camera of a higher depth.
    view.depth = -1;
    view.fieldOfView = 45;
    view.nearClip = 1;
    view.background = Theme::kPanel.WithAlpha(1);
    background.Add<BackgroundCamera>();
}

} // namespace Drevolt
