/*
 * Shapes sample buffers in place for the synthesiser. Filters and delay lines carry state from one
 * sample to the next, so each effect makes its own and runs through the buffer from front to back.
 * Reverb first smears a copy of the sound, sends it through a network of delay lines and adds the
 * result to the untouched original.
 */
#include "engine/audio/sound_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Drevolt {
namespace {

// Damping becomes 1.414, the most that keeps the pass band flat without a bump at the cut-off.
constexpr float kFlatResonance = 0.707f;
constexpr float kLowestAudible = 28; // Hz
constexpr float kMinus60Db = 0.001f;

// Delay lengths share no factor, so that their repeats never line up into a ring.
constexpr std::array<std::size_t, 8> kRoomDelays = {1117, 1361, 1637, 1949, 2281, 2663, 3067, 3539};
constexpr std::array<std::size_t, 3> kDiffuserDelays = {149, 379, 577};
constexpr float kDiffusion = 0.6f;

// A ring of fixed length. Read Oldest before Push, which overwrites that very sample; the length
// must not be 0.
class DelayLine {
public:
    explicit DelayLine(std::size_t length) : samples_(length) {}
    float Oldest() const { return samples_[cursor_]; }
    void Push(float sample) {
        samples_[cursor_] = sample;
        if (++cursor_ == samples_.size())
            cursor_ = 0;
    }

private:
    Samples samples_;
    std::size_t cursor_ = 0;
};

/// Smears each click into a burst without changing the tone.
void Diffuse(Samples& samples) {
    for (std::size_t length : kDiffuserDelays) {
        DelayLine line(length);
        for (float& sample : samples) {
            // An all-pass: the same factor feeds back and, negated, feeds forward. A lone click of
            // 1 comes out as -0.6, then 0.64 and 0.384, one delay apart.
            const float fed = sample + kDiffusion * line.Oldest();
            sample = line.Oldest() - kDiffusion * fed;
            line.Push(fed);
        }
    }
}

/// Delay lines that all feed one another, losing treble on each trip.
Samples RoomResponse(Samples samples, const SoundRecipe::Reverb& reverb) {
    struct Path {
        DelayLine line;
        float feedback;
        float dulled = 0;
    };
    std::vector<Path> paths;
    // The loss for one trip, so that the sound is down by 60 dB after `decay` seconds whatever the
    // length of the line. If that time holds ten trips, each keeps about half.
    for (std::size_t length : kRoomDelays)
        paths.push_back({DelayLine(length), std::pow(kMinus60Db, length / (reverb.decay * kSampleRate))});
    // The share by which `dulled` moves towards its input at each sample; a lower cut-off makes it
    // follow more slowly.
    const float brightness = 1 - std::exp(-2 * std::numbers::pi_v<float> * reverb.lowpass / kSampleRate);

    for (float& sample : samples) {
        float sum = 0;
        // All lines are read before any is pushed, because each push needs the sum over all of
        // them.
        for (Path& path : paths) {
            path.dulled += brightness * (path.line.Oldest() * path.feedback - path.dulled);
            sum += path.dulled;
        }
        float sign = 1, heard = 0;
        for (Path& path : paths) {
            // Taking away a quarter of the sum from each of the 8 paths mirrors the signal among
            // them without changing its energy, so `feedback` and the treble loss alone set the
            // decay.
            path.line.Push(sample * sign + path.dulled - 2 * sum / kRoomDelays.size());
            // The sign that a path got on its way in is applied again here, so first arrivals come
            // out the right way up.
            heard += path.dulled * sign;
            sign = -sign;
        }
        sample = heard / std::sqrt(float(kRoomDelays.size()));
    }
    return samples;
}

} // namespace

// Rounded to the nearest sample, so a very short time can give 0.
std::size_t SampleCount(float seconds) { return std::size_t(std::lround(double(seconds) * kSampleRate)); }

void SoundFilter::Tune(float frequency, float resonance) {
    // The tangent runs off to infinity at half the sample rate; the limit of 0.45 stops short of
    // it.
    gain_ = std::tan(std::numbers::pi_v<float> * std::min(frequency / kSampleRate, 0.45f));
    damping_ = 1 / resonance;
    scale_ = 1 / (1 + gain_ * (gain_ + damping_));
}

void Saturate(Samples& samples, float drive) {
    if (drive <= 0)
        return;
    Normalise(samples, drive);
    // Small values pass almost unchanged, 0.2 as 0.197, while 2 is bent down to 0.96. Nothing gets
    // beyond 1.
    for (float& sample : samples)
        sample = std::tanh(sample);
}

void RemoveRumble(Samples& samples) {
    SoundFilter filter;
    filter.Tune(kLowestAudible, kFlatResonance);
    for (float& sample : samples)
        sample = filter.Step(sample).high;
}

void AddEcho(Samples& samples, const SoundRecipe::Echo& echo) {
    const std::size_t delay = SampleCount(echo.delay);
    if (delay == 0)
        return;
    SoundFilter filter;
    filter.Tune(echo.lowpass, kFlatResonance);
    // Reads samples that already hold earlier echoes, so the loop must run forwards. A feedback of
    // 0.5 gives repeats of 0.5, 0.25 and so on, each filtered once more and so duller than the
    // last.
    for (std::size_t i = delay; i < samples.size(); ++i)
        samples[i] += echo.feedback * filter.Step(samples[i - delay]).low;
}

void AddReverb(Samples& samples, const SoundRecipe::Reverb& reverb) {
    if (reverb.mix <= 0)
        return;
    // The copy is needed because the dry sound stays in `samples` and the room is added to it.
    Samples diffused = samples;
    Diffuse(diffused);
    const Samples room = RoomResponse(std::move(diffused), reverb);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += reverb.mix * room[i];
}

} // namespace Drevolt
