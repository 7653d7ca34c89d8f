// Which camera the player sees through, and his way from death through the loadout panel into the next life.
#include "core/flow/system_core.h"
#include "core/layers.h"
#include "core/match/unit_manager.h"
#include "core/units/ragdoll_components.h"
#include "core/units/unit.h"
#include "menus/level_manager.h"
#include "menus/loadout/pre_sets_panel.h"
#include "player/hud/minimap.h"
#include "player/player_input.h"
#include "player/rig/background_camera.h"
#include "player/rig/first_person_controller.h"

namespace Drevolt {
namespace {

/// From the points that a team holds toward all the others: where its fight lies when a battle begins.
std::optional<Quat> FrontOf(int team) {
    Vec3 own, others;
    int owned = 0, rest = 0;
    for (const GeneratePoint* point : UnitManager::instance->CreatePoints) {
        const bool ours = point->Team == team;
        (ours ? own : others) += point->Position();
        ++(ours ? owned : rest);
    }
    // Without points on both sides there is no direction, and the means below would divide by
    // zero.
    if (owned == 0 || rest == 0)
        return std::nullopt;
    // Mean of the others minus mean of his own, height dropped. With own points at x = 0 and x =
    // 10 and another at x = 5, z = 100, the way is 100 along z.
    const Vec3 way = Flat(others / float(rest) - own / float(owned));
    return LengthSquared(way) > 0 ? std::optional(LookRotation(way)) : std::nullopt;
}

} // namespace

// Leaves the rig's rotation as it is when no front can be told.
void PlayerInput::FaceTheFront() {
    if (const std::optional<Quat> front = FrontOf(unit->team))
        Self().SetRotation(*front);
}

// Goes by whether he stumbles, not by which camera is enabled.
Camera& PlayerInput::ActiveCamera() const { return unit->stumble ? *tpsCamera : *fpsCamera; }

void PlayerInput::SetFpsView() { ShowView(true); }
void PlayerInput::SetTpsView() { ShowView(false); }

// The two views exclude each other, in cameras and in listeners, so that he hears from where he
// sees.
void PlayerInput::ShowView(bool inFirstPerson) {
    fpsCamera->SetEnabled(inFirstPerson);
    weaponCamera->SetEnabled(inFirstPerson);
    tpsCamera->SetEnabled(!inFirstPerson);
    fpsCamera->Get<AudioListener>()->SetEnabled(inFirstPerson);
    tpsCamera->Get<AudioListener>()->SetEnabled(!inFirstPerson);
    // In first person his body would block the lens, so it is not drawn but still casts its
    // shadow.
    for (Renderer* renderer : characterMesh)
        if (renderer)
            renderer->shadows = inFirstPerson ? ShadowMode::ShadowsOnly : ShadowMode::On;
}

void PlayerInput::CloseAllCamera() {
    for (Camera* camera : {fpsCamera, weaponCamera, tpsCamera})
        camera->SetEnabled(false);
}

void PlayerInput::CloseAllAudio() { fpsCamera->Get<AudioListener>()->SetEnabled(false); }

void PlayerInput::OnLateFrame() {
    if (seat_) { // bots and sounds measure their distance to the rig
        Self().SetPosition(unit->Position());
        SwingHullViewWithGun();
    }
    // Runs after the seat has moved the rig, so the camera follows this frame's position.
    if (tpsCamera->IsEnabled())
        TPSLoop(false);
}

void PlayerInput::TPSLoop(bool forceUseActorPosition) {
    constexpr float kAboveCentre = 0.5f, kBehind = 3, kLensRadius = 0.3f, kOffTheWall = 0.15f; // m
    constexpr LayerMask kObstacles = Layers::kGround | MaskOf(Layers::kVehicle);
    Object& camera = tpsCamera->Self();
    // Comes first, since the ray below runs backwards along this rotation.
    camera.SetRotation(fpsCamera->Rotation());
    // Once he is dead the view still turns but keeps its place, which Over set by passing true.
    if (unit->WhetherDead && !forceUseActorPosition)
        return;
    const Ray backwards{unit->GetCenterPosition() + kUp * kAboveCentre, -camera.Forward()};
    // A sphere rather than a ray keeps the whole lens out of walls and vehicles. With nothing in
    // the way the camera rests 3 m back.
    const auto wall = Physics::CastSphere(backwards, kLensRadius, kBehind, kObstacles);
    camera.SetPosition(wall ? wall->point + wall->normal * kOffTheWall : backwards.At(kBehind));
}

// Brings the rig to where the ragdoll has come to lie, so that he can go on from there.
void PlayerInput::setForth() {
    Object& ragdoll = *unit->CopiesForRagdoll->GameObjectOfRagdoll;
    const Vec3 lying = ragdoll.Position();
    // Half the height up, because the rig's origin is the capsule's middle: 0.9 m when standing.
    Self().SetPosition(unit->CopiesForRagdoll->GetPosition() + kUp * character->height / 2.0f);
    unit->Self().SetLocalPosition(unitInitPos);
    ragdoll.SetPosition(lying); // it hangs under the rig, but must not come along
}

void PlayerInput::Over() {
    constexpr float kLoadoutDelay = 2; ///< s
    aimstate = false;
    SetTpsView();
    // Places the camera once for the dead man; later calls from OnLateFrame only turn it.
    TPSLoop(true);
    if (!SystemCore::instance->LoneWolfMode)
        Invoke("ShowPreSetUIWhenDie", kLoadoutDelay, [this] { ShowPreSetUIWhenDie(); });
}

// He may have come back to life during the delay, and then the panel must stay shut.
void PlayerInput::ShowPreSetUIWhenDie() {
    if (unit->WhetherDead)
        ShowPreSetUI();
}

void PlayerInput::ShowPreSetUI() {
    PreSetsPanel::Open();
    firstPerson->SetMouseEnabled(false);
}

void PlayerInput::HidePreSetUI() {
    PreSetsPanel::Close();
    firstPerson->SetMouseEnabled(true);
}

// Gives null while the panel is closed, when nothing is chosen, or when the chosen point does not
// belong to his team at the moment of asking.
GeneratePoint* PlayerInput::SetStarting() {
    GeneratePoint* point = PreSetsPanel::IsOpenPanel() ? MinimapManager::ChooseGeneratePoint() : nullptr;
    return point && point->Team == unit->team ? point : nullptr;
}

// Read from the panel's instance, which must exist even while the panel is closed.
WeaponCatalogues::MultiPack PlayerInput::GetPreSet() {
    return PreSetsPanel::instance->AllPresets.at(PreSetsPanel::instance->curPresets);
}

void PlayerInput::Generation(Vec3 position) {
    BackgroundCamera::Switch(false);
    CanMove();
    // Must precede the placing: it resets the height used there, and its own lift would otherwise
    // be added to the spawn position.
    StandUp();
    Self().SetPosition(position + kUp * character->height / 2.0f);
    unit->Self().SetLocalPosition(unitInitPos);
    // Otherwise the speed of his last life would carry over into this one.
    firstPerson->ResetVelocity();
    firstPerson->SetMouseEnabled(true);
    SetFpsView();
}

void PlayerInput::LoadLevel() {
    LevelManager& levels = *LevelManager::instance;
    const int row = levels.PlayerRow();
    unit->Level = levels.playerLevel[row].Level;
    // The level number is set at once, while the icon waits for this callback.
    operationHandle = levels.LoadBadge(row, this, [this](const LevelBadge& badge) { OnIconLoadDone(badge.sprite); });
}

void PlayerInput::OnIconLoadDone(const Sprite& icon) { unit->LevelIcon = icon; }
void PlayerInput::OnsceneLoaded() { unit->LevelIcon = {}; }

} // namespace Drevolt
