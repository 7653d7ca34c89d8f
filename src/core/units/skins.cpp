/*
 * Chooses which head and body objects a soldier's models show, and hands the chosen ones on to the
 * unit. Random picks go through one helper that shows the same index in the standing and the
 * fallen list, so the soldier looks alike before and after a fall; the player's choice is read
 * from `Progress` instead. The chosen objects then supply the renderers, animator and emotes that
 * the unit uses. Separately, `ApplyIk` passes its look target to the animator.
 */
#include "core/units/skins.h"

#include "core/progress.h"
#include "core/units/unit_zuzuzoroz.h"
#include "core/units/zuzuzoroz_emote.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

// The count comes from `standing` alone, so `fallen` needs at least as many entries, in matching
// order.
int ShowRandomPair(const Refs<Object>& standing, const Refs<Object>& fallen) {
    const int count = int(standing.size()), chosen = Random::Index(0, count);
    for (int i = 0; i < count; ++i) {
        standing[i]->SetActive(i == chosen);
        fallen[i]->SetActive(i == chosen);
    }
    return chosen;
}

} // namespace

void WatchManSkin::OnStart() {
    _headIndex = ShowRandomPair(head0, head1);
    _bodyIndex = ShowRandomPair(body0, body1);
    unit->mainRenderer = body0[_bodyIndex]->Get<Renderer>();
    unit->ragdollRenderer = body1[_bodyIndex]->Get<Renderer>();
}

void LocalPlayerWatchManSkin::OnStart() {
    if (unit)
        SetSkin(Progress::ChosenSkin(0));
}

void LocalPlayerWatchManSkin::SetSkin(int index) {
    for (const SkinType& skin : skinTypes) {
        skin.head->SetActive(false);
        skin.body->SetActive(false);
    }
    if (index < 0 || index >= int(skinTypes.size()))
        return;
    const SkinType& worn = skinTypes[index];
    worn.head->SetActive(true);
    worn.body->SetActive(true);
    if (unit)
        (isRagDoll ? unit->ragdollRenderer : unit->mainRenderer) = worn.body->Get<Renderer>();
}

void FaceSkin::OnStart() {
    _headIndex = ShowRandomPair(head0, head1);
    const Object &standing = *head0[_headIndex], &fallen = *head1[_headIndex];
    Unit_ZuzuzoRoz& body = *unit.As<Unit_ZuzuzoRoz>();
    body.GetAnimator = standing.Get<Animator>();
    if (auto* neck = standing.Get<SpringBone>()) {
        neck->blendWeight = 0.5f;
        neck->SetEnabled(false);
        body.dynamicBone = neck;
    }
    // A flying body uses the standing head's emote for both roles.
    const bool flies = body.GetAimsType() == Unit::AimsType::Air;
    body.toiletRagdoll->ragdollZuzuzoRozEmote = (flies ? standing : fallen).Get<ZuzuzoRozEmote>();
    body.toiletRagdoll->normalZuzuzoRozEmote = standing.Get<ZuzuzoRozEmote>();
}

void ApplyIk::OnCreate() {
    animator = Get<Animator>();
    animator->beforeGaze.Subscribe(this, [this] {
        animator->gaze = {LookPoint, IkWeight, RotateBody ? IkWeight : 0, IkWeight, sideAngle};
    });
}

} // namespace Drevolt
