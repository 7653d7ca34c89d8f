// The signal-shaping blocks of the synthesiser: a filter, saturation, echo and reverb.
#pragma once

#include "engine/audio/sound_recipe.h"
#include "engine/audio/wave_file.h"

namespace Drevolt {

/// The number of samples in a time in seconds.
std::size_t SampleCount(float seconds);

/// A two-pole state-variable filter, which stays stable while its cut-off moves.
class SoundFilter {
public:
    struct Output {
        float low, band, high;
    };

    void Tune(float frequency, float resonance);
    Output Step(float input) {
        const float high = (input - (damping_ + gain_) * bandState_ - lowState_) * scale_;
        const float band = gain_ * high + bandState_;
        const float low = gain_ * band + lowState_;
        bandState_ = gain_ * high + band;
        lowState_ = gain_ * band + low;
        return {low, band, high};
    }

private:
    float gain_ = 0, damping_ = 0, scale_ = 1;
    float bandState_ = 0, lowState_ = 0;
};

/// Rounds off the peaks, which makes a sound denser and louder at the same level.
void Saturate(Samples& samples, float drive);
/// Removes any offset and the rumble below hearing, which only eat headroom.
void RemoveRumble(Samples& samples);
/// Both keep the length: leave room for the tail beforehand.
void AddEcho(Samples& samples, const SoundRecipe::Echo& echo);
void AddReverb(Samples& samples, const SoundRecipe::Reverb& reverb);

} // namespace Drevolt
