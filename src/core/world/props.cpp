/*
 * Gives props their random sounds, turns billboards to the main camera and ties a sound to an
 * animator's state.
 */
#include "core/world/props.h"

#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"

namespace Drevolt {

void AudioList::OnStart() {
    if (!audioSource)
        audioSource = Get<AudioSource>();
    temp = Random::Index(0, int(list.size()));
    // The source has started its own clip by itself; that is stopped in favour of one from the
    // list.
    if (audioSource->playOnEnable) {
        audioSource->Stop();
        AudioPlay();
    }
}

void AudioList::AudioPlay() {
    if (list.empty() || !audioSource)
        return;
    const int count = int(list.size());
    // Moves on by at least one and less than a full round: with four clips and `temp` at 3, steps
    // of 1 to 3 give 0, 1 or 2.
    temp = (temp + Random::Index(1, count)) % count;
    audioSource->PlayOneShot(list[temp]);
}

void LookAtCamera::OnFrame() {
    if (const Camera* camera = Camera::Main())
        Self().LookAt(camera->Position());
}

void PlaySoundScript::OnCreate() {
    Get<Animator>()->OnStateEntered(state, this, [this] {
        AudioSource& source = *Get<AudioSource>();
        source.clip = soundClip;
        source.Play();
    });
}

} // namespace Drevolt
