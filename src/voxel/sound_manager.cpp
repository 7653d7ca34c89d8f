/*
 * Plays, stops and queries sounds from a table by name. Each request goes through Find, which also
 * drops sources that are gone, so a non-empty `source` list counts as playing. AddSource makes a
 * child object with a fresh source from the table's settings, which the Play overloads adjust and
 * start. A source without a loop is destroyed on a timer, while a looping one lasts until Stop.
 */
#include "voxel/sound_manager.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/math/random.h"

namespace Brikkel {
namespace {

constexpr float kSourceAfterlife = 0.1f; ///< s past the end of its clip

// The list is taken out first, so the sound counts as stopped at once. Its entries must not be
// null, which Find sees to for both Stop overloads.
void Silence(Sound& sound) {
    for (AudioSource* source : std::exchange(sound.source, {})) {
        source->Stop();
        source->Self().Destroy();
    }
}

} // namespace

void SoundManager::OnCreate() {
    if (instance)
        Self().Destroy();
    else
        instance = this;
    Self().KeepAcrossScenes();
}

Sound* SoundManager::Find(std::string_view name) {
    const auto sound = std::ranges::find(sounds, name, &Sound::name);
    if (sound == sounds.end()) {
        Log::Warning(fmt::format("Sound whit name {} not found!", name));
        return nullptr;
    }
    std::erase_if(sound->source, [](const AudioSource* source) { return !source; });
    // Points into `sounds`, so it holds only until the table changes.
    return &*sound;
}

AudioSource* SoundManager::AddSource(Sound* sound, std::string_view auth, bool ignoreExisting) {
    if (!sound || (!ignoreExisting && !sound->source.empty()))
        return nullptr;
    Object& object = Self().AddChild(sound->name + " source");
    AudioSource& source = object.Add<AudioSource>(sound->clip);
    source.volume = sound->volume;
    source.pitch = sound->pitch;
    source.loop = sound->loop;
    source.output = sound->group;
    source.rolloff = Rolloff::Linear;
    source.maxDistance = sound->maxDis;
    sound->auth = auth;
    sound->source.push_back(source);
    // A clip of 2 s is removed after 2.1 s, and a missing clip after 0.1 s.
    if (!sound->loop)
        object.DestroyAfter((sound->clip ? sound->clip->Length() : 0) + kSourceAfterlife);
    return &source;
}

void SoundManager::Play(std::string_view name, std::string_view auth, bool ignoreExisting) {
    if (AudioSource* source = AddSource(Find(name), auth, ignoreExisting))
        source->Play();
}

void SoundManager::Play(std::string_view name, std::string_view auth, bool ignoreExisting, Vec3 pos,
                        bool pitchRandomize, float volumescale) {
    Sound* sound = Find(name);
    AudioSource* source = AddSource(sound, auth, ignoreExisting);
    if (!source)
        return;
    source->Self().SetPosition(pos);
    // Changes the source and not the table, so scales do not build up from play to play.
    source->volume *= volumescale;
    if (pitchRandomize)
        source->pitch += Random::Range(-sound->pitchRandomize, sound->pitchRandomize);
    if (sound->use3Daudio)
        source->spatialBlend = 1;
    source->Play();
}

void SoundManager::Stop(std::string_view name) {
    if (Sound* sound = Find(name))
        Silence(*sound);
}

void SoundManager::Stop(std::string_view name, std::string_view auth) {
    // A match silences every source of the sound, including those that others started.
    if (Sound* sound = Find(name); sound && sound->auth == auth)
        Silence(*sound);
}

bool SoundManager::IsPlaying(std::string_view name) {
    const Sound* sound = Find(name);
    return sound && !sound->source.empty();
}

// For an idle, an unknown and a playing name in that order the answer is false.
bool SoundManager::IsPlayingArray(std::span<const std::string> names) {
    for (const std::string& name : names) {
        const Sound* sound = Find(name);
        if (!sound || !sound->source.empty())
            return sound != nullptr;
    }
    return false;
}

} // namespace Brikkel
