/*
 * Moves the menu's backdrop and keeps small widgets in step with their objects. The figure's
 * crossings form a chain in which the end of one tween starts the next, while the camera glides on
 * tweens of its own. The remaining components either move their object each frame or adjust
 * something once when they start, appear or disappear.
 */
#include "menus/presentation.h"

#include "engine/render/renderer.h"
#include "menus/screen_events.h"

namespace Drevolt {
namespace {

constexpr float kGlideTime = 0.5f;              ///< s
constexpr float kNearTurn = 0, kFarTurn = -260; ///< m along z
constexpr float kYawRate = 10, kRollRate = 15;  ///< degrees a second

} // namespace

void MenuRun::MenuShow() {
    GlideTo(*MenuShowTra);
    ScreenEvents::ReportWithAd(&SendToAndroid::MenuScene);
}

void MenuRun::Cross() {
    // Only x comes from the end point, so the figure keeps its height and depth while crossing.
    const Vec3 from = ManTra->Position(), to{EndTra->Position().x, from.y, from.z};
    GetTween = Tween::Move(*ManTra, to, Time);
    // Each crossing replaces GetTween, so OnDisable kills the one that is running and with it the
    // chain.
    GetTween.With(Ease::Linear).OnComplete([this] {
        ManTra->SetPosition(StartTra->Position());
        Cross();
    });
}

void MenuRun::GlideTo(const Object& viewpoint) {
    Object& camera = GetCamera->Self();
    // Without this, an unfinished glide would go on pulling the camera towards the earlier
    // viewpoint.
    Tween::KillAllOf(&camera);
    Tween::MoveLocal(camera, viewpoint.LocalPosition(), kGlideTime);
}

void MoveMe::OnFrame() {
    // Only the limit for the present direction is tested, so having passed one does not turn the
    // object again on the next frame.
    if (forwarding ? Position().z > kNearTurn : Position().z < kFarTurn)
        forwarding = !forwarding;
    Self().SetPosition(Position() + Forward() * (forwarding ? delta : -delta));
}

void RotateMe::OnStart() {
    const Refs<Renderer> renderers = Self().AllInTree<Renderer>();
    center_to_ratate = {};
    // Averages the centres of the renderers' bounds. With no renderer it stays at the world's
    // origin.
    for (const Renderer* renderer : renderers)
        center_to_ratate += renderer->WorldBounds().Center() / float(renderers.size());
}

void RotateMe::OnFrame() {
    const Quat turn = AroundAxis(kRollRate * Time::Delta(), kForward) * AroundAxis(kYawRate * Time::Delta(), kUp);
    // The same turn is applied to the offset from the centre and to the rotation, so the object
    // moves as one rigid body. Normalizing keeps rounding errors from building up over the frames.
    Self().SetPose(center_to_ratate + turn * (Position() - center_to_ratate), glm::normalize(turn * Rotation()));
}

void AutoContentSize::OnEnable() {
    const auto rows = std::ranges::count_if(Self().Children(), &Object::IsActiveSelf);
    // Three active rows with a first child 80 high give 240. The first child is measured even when
    // it is inactive, and there must be one.
    RectOf(*this).size = {0, RectOf(Self().Child(0)).size.y * float(rows)};
}

void ToggleMod::OnStart() {
    GetToggle = Get<Toggle>();
    GetToggle->SetFaces(On, Off); // shows the face of its state now, and of every later one
}

void EnableMod::OnDisable() {
    if (obj)
        obj->SetActive(false);
}

} // namespace Drevolt
