// Keeps every playing sound on the world's own clock, and puts the loudest few on the speakers. What the game can see
// of a sound never depends on whether it is heard.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/speakers.h"
#include "engine/scene/world.h"

namespace Drevolt {

class AudioService : public Service {
public:
    static constexpr std::size_t kMostHeard = 32;

    struct Voice {
        Ref<const AudioSource> source; ///< null once it has been stopped
        Clip clip;
        bool oneShot = false;
        float volumeScale = 1;
        float position = 0; ///< s into the clip
        bool fresh = true;  ///< started in this frame
        int channel = Speakers::kNoChannel;
        Heard heard;
    };

    AudioService();

    void Run(Phase phase) override;

    std::vector<Voice> voices;
    Refs<AudioListener> listeners;
    std::array<float, 3> groupLevels{}; ///< dB, by `MixerGroup`
    float listenerVolume = 1;
    std::unique_ptr<Speakers> speakers; ///< null plays on in silence; a test may plug in a loopback before any sound

private:
    void AdvanceVoices();
    void ChooseWhatIsHeard();
    Heard Listen(const Voice& voice, const Object* ears) const;
    void Silence(Voice& voice, bool letItFinish);
};

} // namespace Drevolt
