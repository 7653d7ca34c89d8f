// A table of named sounds that outlives scenes. Every play has a source of its own, so plays overlap.
#pragma once

#include <span>

#include "engine/audio/audio_source.h"

namespace Brikkel {

using namespace Drevolt;

struct Sound {
    std::string name;
    Clip clip;
    Refs<AudioSource> source;
    std::string auth; ///< who played it last
    float volume = 0;
    float pitch = 0;
    bool loop = false;
    bool use3Daudio = false;
    float maxDis = 0;         ///< m
    float pitchRandomize = 0; ///< either way
    MixerGroup group = MixerGroup::Effects;
};

/// A name that is not in the table gives a warning, and counts as not playing.
class SoundManager : public Component {
public:
    static inline Ref<SoundManager> instance;

    std::vector<Sound> sounds;

    /// Without `ignoreExisting`, a sound that is still playing is not played again.
    void Play(std::string_view name, std::string_view auth, bool ignoreExisting = true);
    void Play(std::string_view name, std::string_view auth, bool ignoreExisting, Vec3 pos, bool pitchRandomize,
              float volumescale);
    void Stop(std::string_view name);
    void Stop(std::string_view name, std::string_view auth); ///< only if `auth` played it last
    bool IsPlaying(std::string_view name);
    bool IsPlayingArray(std::span<const std::string> names); ///< gives up at the first unknown name

private:
    void OnCreate() override;
    Sound* Find(std::string_view name);
    AudioSource* AddSource(Sound* sound, std::string_view auth, bool ignoreExisting);
};

} // namespace Brikkel
