/*
 * Plays a repeating series of faces and head moves, drawn once in OnStart. OnFrame goes one step
 * further each time its timer runs out, and pauses while the holding up lasts or beHurt is set
 * from outside. Stretching the neck does not pause it but changes the set of head moves it picks
 * from.
 */
#include "core/units/zuzuzoroz_emote.h"

#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr int kFaceLayer = 0, kHeadLayer = 1;
constexpr float kStepTime = 0.5f; ///< s
constexpr float kFadeShare = 0.25f;

} // namespace

void ZuzuzoRozEmote::OnStart() {
    for (int step = 0; step < kSteps; ++step) {
        emoteSequence[step] = Random::Index(1, kFaces + 1);
        headSequence[step] = step % 2 == 0 ? Random::Index(1, kHeadMoves) : 0; // back to rest between moves
    }
}

void ZuzuzoRozEmote::OnFrame() {
    if (_holeUp || beHurt)
        return;
    if (_emoteTimer > 0) {
        _emoteTimer -= Time::Delta();
        return;
    }
    _zuzuzoRozAnimator->CrossFade("face" + std::to_string(emoteSequence[_index]), kFadeShare, kFaceLayer);
    MoveHead((neckStretch ? headNeckStretchAnimeStr : headAnimeStr)[headSequence[_index]]);
    // Wraps round to the first step after the last.
    _index = (_index + 1) % kSteps;
    _emoteTimer = kStepTime;
}

void ZuzuzoRozEmote::MoveHead(const char* state) { _zuzuzoRozAnimator->CrossFade(state, kFadeShare, kHeadLayer); }

void ZuzuzoRozEmote::SetHoldUp() {
    // On an inactive object the flag still changes, but nothing is played. A repeated call does
    // not start the animation again.
    if (!std::exchange(_holeUp, true) && Self().IsActive())
        _zuzuzoRozAnimator->Play("HoleUp", kHeadLayer);
}

void ZuzuzoRozEmote::CancelHoldUp() {
    if (std::exchange(_holeUp, false) && Self().IsActive())
        _zuzuzoRozAnimator->Play("CancelHoleUp", kHeadLayer);
}

void ZuzuzoRozEmote::SetNeckStretch() {
    if (std::exchange(neckStretch, true))
        return;
    _zuzuzoRozAnimator->SetBool("neckStretch", true);
    // Shown at once instead of at the next step.
    MoveHead("脖子向前伸长");
}

void ZuzuzoRozEmote::CancelNeckStretch() {
    if (std::exchange(neckStretch, false))
        _zuzuzoRozAnimator->SetBool("neckStretch", false);
}

} // namespace Drevolt
