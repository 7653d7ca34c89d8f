// Where sounds come from and where they are heard. Sounds run on real time, and play just the same without a sound
// card.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace Drevolt {

enum class Rolloff {
    Natural, ///< halves with each doubling of the distance, and fades out before `maxDistance`
    Linear,
};

/// Its fields may be changed at any time. It falls silent when it is disabled, and cannot play until it is enabled.
class AudioSource : public Component {
public:
    explicit AudioSource(Clip initialClip = nullptr);

    Clip clip;
    float volume = 1;
    float pitch = 1; ///< speed factor; 0 stands still
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;
    float spatialBlend = 0;  ///< 0 is heard alike everywhere, 1 comes from this object
    float minDistance = 4;   ///< m within which it is at full volume
    float maxDistance = 150; ///< m beyond which it is not heard
    Rolloff rolloff = Rolloff::Natural;
    MixerGroup output = MixerGroup::Effects;

    /// Plays `clip` from its start, in place of what `Play` last started.
    void Play();
    /// Plays a clip once, on top of whatever else is playing. Null is ignored.
    void PlayOneShot(Clip shot, float volumeScale = 1);
    /// Stops the one-shots too.
    void Stop();
    /// Whether what `Play` started is still going; one-shots do not count.
    bool IsPlaying() const;
    /// The clips that are sounding, one-shots included.
    std::vector<Clip> Playing() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The ears. Of several that are enabled, the one enabled last hears; with none, sounds are heard from the origin.
class AudioListener : public Component {
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Drevolt
