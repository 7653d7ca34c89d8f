/*
 * Photographs the scene once from a map camera, then uses the picture as the minimap, with spawn
 * point buttons and unit icons laid over it. Buttons and icons are children of the picture and are
 * anchored by the place that MinimapSystem gives for a world position, so they travel with it
 * between the spawn panel and the corner of the screen. The camera's picture must exist before
 * MinimapManager starts. Buttons are placed once, while icons follow their units every frame.
 */
#include "player/hud/minimap.h"

#include "combat/vehicles/vehicle.h"
#include "core/geometry.h"
#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "engine/data/log.h"
#include "engine/render/atmosphere.h"
#include "engine/ui/label.h"
#include "menus/loadout/pre_sets_panel.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

/// The turn on the screen that points along a direction of the world.
Quat Bearing(Vec3 direction) { return FromEuler(0, 0, -std::atan2(direction.x, direction.z) * kRadToDeg); }

} // namespace

void MinimapSystem::OnCreate() {
    constexpr Int2 kPictureSize{1024};
    instance = this;
    GetCamera = Get<Camera>();
    // The texture is created here, ahead of TakePicture, so the manager can show it before
    // anything has been drawn on it.
    GetCamera->target = minimapRenderTexture = Texture::Target(kPictureSize);
}

Routine MinimapSystem::TakePicture() {
    co_await WaitSeconds(1); // until the buildings stand
    // Fog would cover the ground seen from the map camera. The old setting is kept so that it can
    // be put back after the last take.
    const bool fog = std::exchange(SceneAtmosphere().fog, false);
    // Twice, a frame apart: the first picture of a scene can miss what was still being uploaded to the screen.
    for (int take = 0; take < 2; ++take) {
        GetCamera->Render();
        co_await EndOfFrame();
    }
    SceneAtmosphere().fog = fog;
    // The picture is finished, so the camera need not draw again.
    GetCamera->SetEnabled(false);
}

void MinimapManager::OnStart() {
    if (!MinimapSystem::instance)
        return Log::Warning("No minimap camera found!");
    UIImage->sprite = MinimapSystem::instance->GetMinimap();
    for (GeneratePoint* point : UnitManager::instance->CreatePoints)
        AddButton(*point);
    UpdateGeneratePointBtns();
}

void MinimapManager::AddButton(GeneratePoint& point) {
    Object& object = buttonAsset.Instantiate(&UIImage->Self());
    // Only a Battalion has a letter or name to show; other spawn points get a plain button.
    if (const auto* flag = dynamic_cast<Battalion*>(&point)) {
        object.Find("Key")->Get<Label>()->SetText(Battalion::NameOf(flag->pointKey));
        object.name += Battalion::NameOf(flag->pointKey);
    }
    RectOf(object).SetAnchor(MinimapSystem::instance->PlaceOf(point.Position()));
    Button& button = *object.Get<Button>();
    button.clicked.Subscribe(point, [this, &point] { OnGeneratePointBtnClick(&point); });
    GeneratePointButton.emplace_back(point, button);
}

void MinimapManager::UpdateGeneratePointBtns() {
    if (!instance)
        return;
    for (const auto& [point, button] : instance->GeneratePointButton) {
        const Color owner = PresetColors::GetPreset(point->Team);
        // The second colour is the owner's brightened by 0.2 in each channel, with the alpha
        // unchanged.
        button->colors = {owner, owner + Color{0.2f, 0.2f, 0.2f, 0}, kWhite, owner};
        button->interactable = point->Team == 0;
    }
}

// Remembers the choice and marks its button alone; passing null clears both the choice and every
// mark.
void MinimapManager::OnGeneratePointBtnClick(GeneratePoint* spawnPoint) {
    GeneratePoint_ = spawnPoint;
    for (const auto& [point, button] : GeneratePointButton)
        button->Self().Child(0).SetActive(point == spawnPoint);
}

// Returns null while the loadout panel is open, so a caller must be ready for no answer. After
// that, the player's pick counts only while his team still holds the point.
GeneratePoint* MinimapManager::ChooseGeneratePoint() {
    if (PreSetsPanel::IsOpen())
        return nullptr;
    if (GeneratePoint* pick = instance->GeneratePoint_; pick && pick->Team == PlayerInput::Group)
        return pick;
    // A lost or missing pick is cleared before a random frontline point is used, so a point that
    // is retaken later is not chosen again by itself.
    instance->OnGeneratePointBtnClick(nullptr);
    return UnitManager::RandomFrontlineCreatePointForTeam(PlayerInput::Group);
}

void MinimapManager::ShowNewIcon(Unit& unit) {
    // Only units that are not AI get a view cone. Without a minimap no icon is made.
    if (instance)
        instance->iconAsset.Instantiate(&instance->UIImage->Self()).Get<RadarIcon>()->SetActionUnit(unit, !unit.isAI);
}

// The picture is a single object moved between two parents. It keeps its local pose, so each
// parent decides where it appears.
void MinimapManager::MoveToPreSetPanel() {
    Object& picture = instance->UIImage->Self();
    picture.SetParent(&instance->PreSetPanel->Self(), Object::Keep::LocalPose);
    picture.SetSiblingIndex(0);
}

void MinimapManager::MoveToUpperRight() {
    instance->UIImage->Self().SetParent(&instance->upperRight->Self(), Object::Keep::LocalPose);
}

void RadarIcon::OnCreate() {
    rawImage = Get<Image>();
    // The sprite set on the icon is remembered, because riding a vehicle replaces it and getting
    // off must bring it back.
    walkingUnit = rawImage->sprite;
    Self().SetSiblingIndex(0);
}

void RadarIcon::SetActionUnit(Unit& unit, bool useViewCone) {
    actionUnit = unit;
    // AI units keep most of their team's colour, 20% of the way to white, while players go 70% of
    // the way and stand out.
    Get<Image>()->color = Lerp(PresetColors::GetPreset(unit.team), kWhite, unit.isAI ? 0.2f : 0.7f);
    if (useViewCone)
        viewCone = ViewConeAsset.Instantiate(&Self()).Get<Image>();
}

// Own team's living units are always shown; others only while they attract hatred. OnLateFrame
// relies on this test for a live unit and an existing minimap, and dereferences both afterwards.
bool RadarIcon::IsOnRadar() const {
    return MinimapSystem::instance && actionUnit && !actionUnit->WhetherDead &&
           (actionUnit->team == PlayerInput::Group || actionUnit->IsAttractHatred());
}

void RadarIcon::OnLateFrame() {
    constexpr float kVehicleScale = 1.5f;
    rawImage->SetEnabled(IsOnRadar());
    // The cone is a separate object, so it has to be hidden and shown along with the icon.
    if (viewCone)
        viewCone->Self().SetActive(rawImage->IsEnabled());
    if (!rawImage->IsEnabled())
        return;

    const Vehicle* vehicle = actionUnit->RiddenVehicle();
    RectOf(*this).SetAnchor(MinimapSystem::instance->PlaceOf(actionUnit->GetPosition()));
    // A vehicle without a picture of its own leaves the walking sprite in place, though still at
    // 1.5 times the size.
    rawImage->sprite = vehicle && vehicle->blip ? vehicle->blip : walkingUnit;
    Self().SetLocalScale(Vec3(vehicle ? kVehicleScale : 1));
    // A rider's icon points where the vehicle points, not where the unit is looking.
    Self().SetLocalRotation(Bearing(vehicle ? vehicle->Forward() : actionUnit->brains->Across()));

    const Camera* view = PlayerInput::instance ? PlayerInput::instance->fpsCamera.Get() : Camera::Main();
    // The cone's rotation is set absolutely, unlike the icon's local one, so it follows the camera
    // and does not turn with the body or vehicle.
    if (viewCone && view)
        viewCone->Self().SetRotation(Bearing(view->Forward()));
}

} // namespace Drevolt
