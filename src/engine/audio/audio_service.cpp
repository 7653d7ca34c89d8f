/*
 * Advances each voice by real time, then ranks the voices by how loud they are at the listener and
 * gives speaker channels to the best. The clock runs first and does not need speakers, so sounds
 * end at the same time in silence. A voice without a channel keeps its position and comes in there
 * once it is loud enough. Sources stop a voice by clearing its `source`; the next run releases the
 * channel and removes it.
 */
#include "engine/audio/audio_service.h"

#include "engine/data/log.h"

namespace Drevolt {
namespace {

constexpr float kInaudible = 0.001f;   // gain
constexpr float kLowestPitch = 0.05f;  // below it a sound is only a rumble of clicks
constexpr float kFadeOutShare = 0.25f; // of the range, over which a natural roll-off falls to nothing
constexpr float kHalfTreble = 45;      // m at which the air has taken half of the treble
constexpr float kPanFrom = 0.5f;       // m; nearer sounds close in on the middle
constexpr float kSeniority = 1.3f;     // favours a voice that is being heard, so that two alike do not take turns

// -20 dB is a factor of 0.1. At `kMuted` and below it is exactly 0, where the formula would leave
// a trace.
float GainOf(float decibels) { return decibels <= Mixer::kMuted ? 0 : std::pow(10.0f, decibels / 20); }

float Attenuation(const AudioSource& source, float distance) {
    if (distance <= source.minDistance)
        return 1;
    if (source.rolloff == Rolloff::Linear)
        return InverseLerp(source.maxDistance, source.minDistance, distance);
    // With a range of 150 m the fade starts at 112.5 m. At 131.25 m it is 0.5, and a `minDistance`
    // of 4 m makes the gain 0.5 * 4 / 131.25, about 0.015.
    const float fade = InverseLerp(source.maxDistance, source.maxDistance * (1 - kFadeOutShare), distance);
    return fade * source.minDistance / distance;
}

// A voice on a channel with gain 0.4 ranks as 0.52, so a newcomer has to be clearly louder to take
// its place.
float Priority(const AudioService::Voice& voice) {
    return voice.heard.gain * (voice.channel == Speakers::kNoChannel ? 1 : kSeniority);
}

} // namespace

AudioService::AudioService() {
    if (!World::Current().Config().sound)
        return;
    speakers = Speakers::Open(Speakers::Kind::SoundCard);
    if (!speakers)
        Log::Info("No sound card: playing on in silence");
}

void AudioService::Run(Phase phase) {
    if (phase != Phase::Effects)
        return;
    if (speakers)
        speakers->Tidy(Time::RealDelta());
    AdvanceVoices();
    if (speakers)
        ChooseWhatIsHeard();
}

void AudioService::AdvanceVoices() {
    for (Voice& voice : voices) {
        // Stopped since the last run. The channel must be released before the voice is erased
        // below, as nothing else knows its number.
        if (!voice.source) {
            Silence(voice, false);
            continue;
        }
        // A new voice waits out its first run, so that the frame time before its start does not
        // skip the beginning. A negative pitch stands still.
        if (!std::exchange(voice.fresh, false))
            voice.position += Time::RealDelta() * std::max(voice.source->pitch, 0.0f);
        if (voice.position < voice.clip->Length())
            continue;
        if (voice.source->loop && !voice.oneShot) {
            voice.position = Wrap(voice.position, voice.clip->Length());
        } else {
            // A channel that was started as a loop would not end by itself, so it is cut off. This
            // happens when `loop` is switched off while the sound plays. Others may play out.
            Silence(voice, !voice.heard.loop);
            voice.source = nullptr;
        }
    }
    std::erase_if(voices, [](const Voice& voice) { return !voice.source; });
}

void AudioService::ChooseWhatIsHeard() {
    const Object* ears = listeners.empty() ? nullptr : &listeners.back()->Self();
    // Points into `voices`, which must not grow or shrink until the ranking has been used.
    std::vector<Voice*> ranking;
    for (Voice& voice : voices) {
        voice.heard = Listen(voice, ears);
        ranking.push_back(&voice);
    }
    std::ranges::sort(ranking, std::greater(), [](const Voice* voice) { return Priority(*voice); });

    for (std::size_t rank = 0; rank < ranking.size(); ++rank) {
        Voice& voice = *ranking[rank];
        // Dropped from the speakers, but not from `voices`: the clock goes on, and Start is given
        // the position reached by then.
        if (rank >= kMostHeard || voice.heard.gain < kInaudible)
            Silence(voice, false);
        else if (voice.channel == Speakers::kNoChannel)
            voice.channel = speakers->Start(voice.clip, voice.position, voice.heard);
        else
            speakers->Adjust(voice.channel, voice.heard);
    }
}

Heard AudioService::Listen(const Voice& voice, const Object* ears) const {
    const AudioSource& source = *voice.source;
    Heard heard{.pitch = source.pitch, .loop = source.loop && !voice.oneShot};
    if (source.mute || source.pitch < kLowestPitch)
        return heard;
    heard.gain = Clamp01(source.volume) * voice.volumeScale * GainOf(groupLevels[int(source.output)]) * listenerVolume;

    // The direction is in the listener's own space, so it follows the turning of the head. Without
    // a listener the world's origin and axes stand in.
    const Vec3 offset = ears ? ears->DirectionToLocal(source.Position() - ears->Position()) : source.Position();
    const float distance = Length(offset);
    // A blend of 0 leaves the gain untouched by distance, 1 applies the full attenuation.
    heard.gain *= Lerp(1, Attenuation(source, distance), source.spatialBlend);
    // At 45 m a fully spatial sound keeps half of its treble, at 135 m a quarter.
    heard.treble = Lerp(1, kHalfTreble / (kHalfTreble + distance), source.spatialBlend);
    // Beyond `kPanFrom` the direction has length 1 before the blend. At 0.25 m it is 0.5, so a
    // source passing through the listener does not jump from side to side.
    heard.direction = offset / std::max(distance, kPanFrom) * Clamp01(source.spatialBlend);
    return heard;
}

// Works without speakers too, since channels are handed out only when there are some.
void AudioService::Silence(Voice& voice, bool letItFinish) {
    if (voice.channel != Speakers::kNoChannel)
        speakers->Release(std::exchange(voice.channel, Speakers::kNoChannel), letItFinish);
}

void Mixer::SetLevel(MixerGroup group, float decibels) {
    // Leaves the entry for `None` at its initial 0 dB, a factor of 1.
    if (group != MixerGroup::None)
        GetService<AudioService>().groupLevels[int(group)] = decibels;
}

float Mixer::Level(MixerGroup group) { return GetService<AudioService>().groupLevels[int(group)]; }
void Mixer::SetListenerVolume(float volume) { GetService<AudioService>().listenerVolume = Clamp01(volume); }
float Mixer::ListenerVolume() { return GetService<AudioService>().listenerVolume; }

} // namespace Drevolt
