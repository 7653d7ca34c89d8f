// The levels that apply to many sounds at once.
#pragma once

namespace Drevolt {

enum class MixerGroup {
    None,    ///< always at full level
    Effects, ///< "SE"
    Music,   ///< "BGM"
};

namespace Mixer {

inline constexpr float kMuted = -80; ///< dB

void SetLevel(MixerGroup group, float decibels);
float Level(MixerGroup group);

/// A factor on everything that is heard, 0..1.
void SetListenerVolume(float volume);
float ListenerVolume();

} // namespace Mixer
} // namespace Drevolt
