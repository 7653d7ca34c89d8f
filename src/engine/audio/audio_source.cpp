/*
 * Starts and stops sounds by editing the service's list of voices. A start appends a voice, and a
 * stop clears the `source` of the matching ones, which the service cleans up on its next run.
 * Voices are matched by source, and `oneShot` separates those of PlayOneShot from the one that
 * Play owns.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"

namespace Drevolt {
namespace {

using Voice = AudioService::Voice;

std::vector<Voice>& Voices() { return GetService<AudioService>().voices; }

/// Asks about the object, not `IsRunning`, so that a source can be played from its own or a neighbour's `OnCreate`.
bool CanPlay(const AudioSource& source, const Clip& clip) {
    return clip && !clip->samples.empty() && source.IsEnabled() && source.Self().IsActive();
}

} // namespace

AudioSource::AudioSource(Clip initialClip) : clip(std::move(initialClip)) { WakeEarly(); }

// The earlier voice is stopped even when the new one cannot play, for example because `clip` is
// null.
void AudioSource::Play() {
    for (Voice& voice : Voices())
        if (voice.source == this && !voice.oneShot)
            voice.source = nullptr;
    if (CanPlay(*this, clip))
        Voices().push_back({this, clip});
}

// Leaves existing voices alone, so shots of one source can overlap. The scale is fixed for the
// voice, while volume and pitch are still read from the source.
void AudioSource::PlayOneShot(Clip shot, float volumeScale) {
    if (CanPlay(*this, shot))
        Voices().push_back({this, std::move(shot), true, volumeScale});
}

void AudioSource::Stop() {
    for (Voice& voice : Voices())
        if (voice.source == this)
            voice.source = nullptr;
}

// True as soon as Play has added its voice, and until the service finds that the clip has ended.
bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(Voices(), [this](const Voice& voice) { return voice.source == this && !voice.oneShot; });
}

// One entry for each voice, so a clip that was fired twice can appear twice.
std::vector<Clip> AudioSource::Playing() const {
    std::vector<Clip> clips;
    for (const Voice& voice : Voices())
        if (voice.source == this)
            clips.push_back(voice.clip);
    return clips;
}

void AudioSource::OnEnable() {
    if (playOnEnable)
        Play();
}

// The position is lost: enabling the source again starts `clip` anew with `playOnEnable`, and
// otherwise nothing.
void AudioSource::OnDisable() { Stop(); }

// The service listens through the last entry, so disabling that one hands the hearing back to the
// one enabled before it.
void AudioListener::OnEnable() { GetService<AudioService>().listeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(GetService<AudioService>().listeners, this); }

} // namespace Drevolt
