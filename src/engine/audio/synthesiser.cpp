/*
 * Renders a named recipe by mixing its layers and then treating the whole. Each strike or drone
 * becomes a `Voice`, which makes a raw wave and shapes it; strikes also get an envelope, and
 * `Mixdown` adds the result to its mix at the layer's level. Saturation, echo, reverb and the
 * final peak level follow. A single generator, seeded from the name, serves all layers in turn, so
 * adding or reordering random draws changes the sounds that come after. In a loop, every stage
 * must also leave the end fitting the start.
 */
#include "engine/audio/synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/sound_effects.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kTau = 2 * kPi;
constexpr float kSilence = 0.001f;        // -60 dB
constexpr std::size_t kControlBlock = 16; // samples between two updates of the sweeps
constexpr float kFadeOut = 0.01f;         // s
constexpr float kChopRise = 0.06f;        // share of a chop's period
constexpr float kScatterPitch = 0.5f;     // octaves each way at full scatter
constexpr float kHighpassResonance = 0.707f;
/// The overtones of a struck plate, which are no multiples of the lowest.
constexpr std::array<float, 5> kMetalPartials = {1.0f, 1.58f, 2.76f, 4.07f, 5.4f};

// Reads the name as digits in base 131, wrapping on overflow: "ab" gives 97 * 131 + 98 = 12805.
// The letters are taken as unsigned so that the seed does not depend on the platform's `char`.
std::uint64_t SeedFrom(const std::string& name) {
    constexpr std::uint64_t kSpread = 131;
    std::uint64_t seed = 0;
    for (unsigned char letter : name)
        seed = seed * kSpread + letter;
    return seed;
}

float Fraction(double value) { return float(value - std::floor(value)); }

// Moves by equal ratios, not equal steps: {100, 400} at 0.5 gives 200. Progress beyond 1 stays on
// the last value. The sweep must not be empty, and values to be interpolated must be above 0.
float ValueAt(const Sweep& sweep, float progress) {
    const float place = std::min(progress, 1.0f) * float(sweep.size() - 1);
    const auto index = std::size_t(place);
    if (index + 1 >= sweep.size())
        return sweep.back();
    return sweep[index] * std::pow(sweep[index + 1] / sweep[index], place - float(index));
}

/// Rounds off a unit jump at phase 0 over two samples; a bare jump would alias.
float JumpCorrection(float phase, float step) {
    if (phase < step)
        return -std::pow(1 - phase / step, 2.0f);
    if (phase > 1 - step)
        return std::pow(1 - (1 - phase) / step, 2.0f);
    return 0;
}

// The ramp drops from 1 to -1 where the phase wraps. The correction nears 1 just before and is -1
// just after, so both sides meet at 0.
float Saw(float phase, float step) { return 2 * phase - 1 - JumpCorrection(phase, step); }

float Tone(Waveform wave, float phase, float step) {
    switch (wave) {
    case Waveform::Triangle: return 4 * std::abs(Fraction(phase + 0.75) - 0.5f) - 1;
    case Waveform::Saw: return Saw(phase, step);
    // Two saws half a cycle apart differ by a constant, which leaves -1 in the first half and 1 in
    // the second.
    case Waveform::Square: return Saw(phase, step) - Saw(Fraction(phase + 0.5), step);
    default: return std::sin(kTau * phase);
    }
}

/// One strike, or one drone, of a layer on its way from raw wave to finished samples.
struct Voice {
    const SoundLayer& layer;
    std::size_t length; ///< samples
    float tonePitch;    ///< factor on the frequency
    float filterPitch;  ///< factor on the cut-offs
    float loop = 0;     ///< s; a drone in a loop must repeat after exactly this long

    static float TimeOf(std::size_t i) { return float(i) / kSampleRate; }
    float Progress(std::size_t i) const { return TimeOf(i) / (layer.sweepTime > 0 ? layer.sweepTime : TimeOf(length)); }
    /// In a loop, the nearest rate that fits a whole number of cycles.
    double Fitted(float rate) const { return loop > 0 ? std::max(1.0f, std::round(rate * loop)) / double{loop} : rate; }
    // A swing of 3.3 Hz in a loop of 2 s is fitted to 7 cycles, 3.5 Hz, and so ends where it
    // began.
    float Phase(const Wobble& wobble, std::size_t i) const { return Fraction(Fitted(wobble.rate) * i / kSampleRate); }
    float Swing(const Wobble& wobble, std::size_t i) const {
        return wobble.depth == 0 ? 0 : wobble.depth * std::sin(kTau * Phase(wobble, i));
    }

    // The phase is accumulated rather than computed from `i`, so a changing frequency bends the
    // wave without a jump.
    void AddTone(Samples& samples, float ratio, float gain) const {
        double phase = 0, step = 0;
        for (std::size_t i = 0; i < length; ++i) {
            if (i % kControlBlock == 0) {
                const float frequency = ValueAt(layer.frequency, Progress(i)) * tonePitch * ratio;
                step = Fitted(frequency) * (1 + Swing(layer.vibrato, i)) / kSampleRate;
            }
            // At half the sample rate and above a tone would alias, so it is left out while its
            // phase runs on.
            if (step < 0.5)
                samples[i] += gain * Tone(layer.wave, Fraction(phase), float(step));
            phase += step;
        }
    }

    // Each sample has a chance of frequency / `kSampleRate` of being a tick. Multiplying two draws
    // makes quiet ticks more common than loud ones.
    void FillWithCrackle(Samples& samples, Generator& dice) const {
        for (std::size_t i = 0; i < length; ++i)
            if (dice.Value() < ValueAt(layer.frequency, Progress(i)) / kSampleRate)
                samples[i] = dice.Range(-1, 1) * dice.Value();
    }

    Samples RawWave(Generator& dice) const {
        Samples samples(length);
        if (layer.wave == Waveform::Noise || layer.wave == Waveform::Pink) {
            // Pink is still white here. `Shape` tilts it, so that for a drone the tilt's running
            // state also settles in `ApplyInCircle`.
            std::ranges::generate(samples, [&] { return dice.Range(-1, 1); });
        } else if (layer.wave == Waveform::Crackle) {
            FillWithCrackle(samples, dice);
        } else if (layer.wave == Waveform::Metal) {
            for (float partial : kMetalPartials)
                AddTone(samples, partial, 1 / partial);
        } else {
            AddTone(samples, 1, 1);
            if (layer.detune > 0)
                for (float ratio : {1 - layer.detune, 1 + layer.detune})
                    AddTone(samples, ratio, 0.6f);
        }
        return samples;
    }

    void Modulate(Samples& samples) const {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] *= 1 + Swing(layer.tremolo, i);
            if (layer.chop.rate > 0) {
                const float phase = Phase(layer.chop, i);
                // Rises over the first 6% of the period, then dies away; the last factor brings it
                // to 0 at the end, so the next chop starts without a click.
                samples[i] *= std::min(phase / kChopRise, 1.0f) * std::exp(-layer.chop.depth * phase) * (1 - phase);
            }
        }
    }

    void Filter(Samples& samples, const Sweep& cutoff, float resonance, float SoundFilter::Output::*tap) const {
        if (cutoff.empty())
            return;
        SoundFilter filter;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The first pass always tunes the filter before it is used. A swell of depth 1 moves
            // the cut-off between half and double.
            if (i % kControlBlock == 0)
                filter.Tune(ValueAt(cutoff, Progress(i)) * filterPitch * std::exp2(Swing(layer.swell, i)), resonance);
            samples[i] = filter.Step(samples[i]).*tap;
        }
    }

    /// Tilts white noise by about 3 dB an octave with three shelves.
    static void MakePink(Samples& samples) {
        float slow = 0, middle = 0, fast = 0;
        for (float& sample : samples) {
            slow += 0.003f * (sample - slow);
            middle += 0.04f * (sample - middle);
            fast += 0.45f * (sample - fast);
            sample = 16 * slow + 4 * middle + fast + 0.1f * sample;
        }
    }

    void Shape(Samples& samples) const {
        if (layer.wave == Waveform::Pink)
            MakePink(samples);
        // Comes before the filters, so that they also soften the edges a chop makes.
        Modulate(samples);
        Filter(samples, layer.lowpass, layer.resonance, &SoundFilter::Output::low);
        Filter(samples, layer.bandpass, layer.resonance, &SoundFilter::Output::band);
        Filter(samples, layer.highpass, kHighpassResonance, &SoundFilter::Output::high);
        Saturate(samples, layer.drive);
    }
};

void ApplyEnvelope(Samples& samples, const SoundLayer& layer, float extraHold) {
    const std::size_t attack = SampleCount(layer.attack);
    const std::size_t decayStart = SampleCount(layer.attack + layer.hold + extraHold);
    // The factor per sample that multiplies up to 0.001 after `decay` seconds. With no decay it is
    // 1, and the level holds to the end of the samples.
    const float fall = layer.decay > 0 ? std::pow(kSilence, 1 / (layer.decay * kSampleRate)) : 1;
    float level = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i < attack)
            samples[i] *= std::pow(float(i) / float(attack), 1.5f);
        else if (i >= decayStart)
            samples[i] *= level *= fall;
    }
}

/// Runs an effect over a loop until it has settled, so that its tail is already there at the start.
template <typename Effect> void ApplyInCircle(Samples& samples, float settleTime, Effect effect) {
    // With a loop of 1 s and 2.5 s to settle, four turns are run and the last is kept. Samples
    // must not be empty if there is time to settle, or the turns would never grow.
    const std::size_t length = samples.size();
    Samples turns;
    while (turns.size() < length + SampleCount(settleTime))
        turns.insert(turns.end(), samples.begin(), samples.end());
    effect(turns);
    samples.assign(turns.end() - std::ptrdiff_t(length), turns.end());
}

Samples Resample(const Samples& samples, float speed) {
    // 101 samples at speed 2 give 50, an octave higher. At least two samples are needed, as each
    // result lies between a pair.
    Samples result(std::size_t(float(samples.size() - 1) / speed));
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double place = double(i) * speed;
        const auto index = std::min(std::size_t(place), samples.size() - 2);
        result[i] = std::lerp(samples[index], samples[index + 1], Fraction(place));
    }
    return result;
}

void TrimSilentEnd(Samples& samples) {
    const std::size_t fade = SampleCount(kFadeOut);
    while (samples.size() > 2 * fade && std::abs(samples.back()) < kSilence)
        samples.pop_back();
    // Counts back from the end, where the factor is 0, so that even a clip cut off while loud ends
    // without a click.
    for (std::size_t i = 0; i < std::min(fade, samples.size()); ++i)
        samples[samples.size() - 1 - i] *= float(i) / float(fade);
}

class Mixdown {
public:
    // Members are initialised in the order of their declaration, so `recipe_` must stay ahead of
    // `mix_`, which reads the loop from it. An unknown name makes `at` throw.
    Mixdown(const SoundBook& book, const std::string& name)
        : book_(book), recipe_(book.at(name)), dice_(SeedFrom(name)), mix_(SampleCount(recipe_.loop)) {}

    Samples Render() {
        for (const SoundLayer& layer : recipe_.layers) {
            if (layer.strikes.empty())
                AddDrone(layer);
            else
                AddStrikes(layer);
        }
        Saturate(mix_, recipe_.drive);
        AddSpace();
        Normalise(mix_, recipe_.peak);
        // A loop must keep its exact length. Trimming follows the normalising, so silence is
        // judged at the final level.
        if (recipe_.loop == 0)
            TrimSilentEnd(mix_);
        // Moves the mix out, so `Render` is good for one call.
        return std::move(mix_);
    }

private:
    void AddDrone(const SoundLayer& layer) {
        // A drone is as long as the mix at this point: the loop, or without one, what earlier
        // layers have filled.
        const Voice voice{layer, mix_.size(), recipe_.pitch, recipe_.pitch, recipe_.loop};
        Samples samples = voice.RawWave(dice_);
        ApplyInCircle(samples, recipe_.loop, [&](Samples& turns) { voice.Shape(turns); });
        Add(samples, 0, layer.gain);
    }

    void AddStrikes(const SoundLayer& layer) {
        // Rendered once for all strikes, with its own seed. The recursion ends only if no recipe
        // leads back to itself.
        const Samples source = layer.wave == Waveform::Sound ? Synthesise(book_, layer.sound) : Samples{};
        for (const Strike& strike : layer.strikes) {
            const float pitch = recipe_.pitch * std::exp2(kScatterPitch * layer.scatter * dice_.Range(-1, 1));
            const float duration = layer.attack + layer.hold + strike.hold + layer.decay;
            // The strike's own pitch moves the tone but not the cut-offs; the recipe's pitch and
            // the scatter move both. Full scatter gives factors from about 0.71 to 1.41.
            Voice voice{layer, SampleCount(duration), pitch * strike.pitch, pitch};
            Samples samples =
                source.empty() ? voice.RawWave(dice_) : Resample(source, voice.tonePitch * layer.frequency.front());
            // A resampled sound has its own length, which the sweeps in `Shape` must follow.
            voice.length = samples.size();
            voice.Shape(samples);
            ApplyEnvelope(samples, layer, strike.hold);
            Add(samples, SampleCount(strike.start), layer.gain * (1 - layer.scatter * dice_.Value()));
        }
    }

    /// What runs past the end of a loop comes in again at its start.
    void Add(Samples& samples, std::size_t start, float gain) {
        Normalise(samples, gain);
        if (recipe_.loop == 0)
            mix_.resize(std::max(mix_.size(), start + samples.size()));
        // In a loop of 1000 samples, 300 starting at 900 put their last 200 at 0 to 199. Without a
        // loop the mix was just made long enough, so nothing wraps.
        for (std::size_t i = 0; i < samples.size(); ++i)
            mix_[(start + i) % mix_.size()] += samples[i];
    }

    void AddSpace() {
        const auto effects = [this](Samples& samples) {
            AddEcho(samples, recipe_.echo);
            AddReverb(samples, recipe_.reverb);
            RemoveRumble(samples);
        };
        if (recipe_.loop > 0)
            return ApplyInCircle(mix_, TailTime(), effects);
        // Makes room for the tail, since the effects work in place.
        mix_.resize(mix_.size() + SampleCount(TailTime()));
        effects(mix_);
    }

    float TailTime() const {
        constexpr float kFilterTail = 0.1f;
        const SoundRecipe::Echo& echo = recipe_.echo;
        // Repeats until the echo has fallen by 60 dB: a feedback of 0.5 takes about 10, so a delay
        // of 0.2 s gives 2 s. Feedback must stay below 1, where the logarithm reaches 0.
        const float echoes = echo.feedback > 0 ? echo.delay * std::log(kSilence) / std::log(echo.feedback) : 0;
        return kFilterTail + echoes + (recipe_.reverb.mix > 0 ? recipe_.reverb.decay : 0);
    }

    const SoundBook& book_;
    const SoundRecipe& recipe_;
    Generator dice_;
    Samples mix_;
};

} // namespace

Samples Synthesise(const SoundBook& book, const std::string& name) { return Mixdown(book, name).Render(); }

} // namespace Drevolt
