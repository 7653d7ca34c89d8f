// What a synthesised sound is made of: layers of noise and tones, shaped and mixed. Recipes are written in
// assets/sounds/; docs/engine/sound.md explains the form.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/data.h"

namespace Drevolt {

enum class Waveform { Noise, Pink, Crackle, Sine, Triangle, Saw, Square, Metal, Sound };

/// Frequencies in Hz that are passed through at even times. One value holds still; none means "unused".
using Sweep = std::vector<float>;

/// A slow swing of some other value.
struct Wobble {
    float rate = 0;  ///< Hz
    float depth = 0; ///< what it swings decides the unit
};

/// One sounding of a layer.
struct Strike {
    float start = 0; ///< s
    float pitch = 1; ///< factor on the layer's frequency
    float hold = 0;  ///< s at full level, on top of the layer's own
};

struct SoundLayer {
    Waveform wave = Waveform::Noise;
    std::string sound; ///< the recipe that Waveform::Sound plays
    Sweep frequency;   ///< of a tone; ticks a second of a crackle; speed factor of another sound
    float gain = 1;    ///< peak level of each strike, whatever the filters took away

    std::vector<Strike> strikes; ///< none: the layer drones through the whole clip
    float attack = 0.0005f;      ///< s
    float hold = 0;              ///< s
    float decay = 0;             ///< s to fall by 60 dB
    float scatter = 0;           ///< 0..1: how much strikes differ in pitch and level

    Sweep lowpass, highpass, bandpass;
    float resonance = 0.707f; ///< Q of the low-pass and band-pass filters
    float sweepTime = 0;      ///< s that the sweeps take; 0 for the whole strike

    Wobble vibrato;   ///< depth: share of the frequency
    Wobble tremolo;   ///< depth: share of the level
    Wobble chop;      ///< a level that jumps up and dies away, as of pistons or blades; depth: how fast it dies
    Wobble swell;     ///< depth: octaves that the filters move
    float detune = 0; ///< adds two more voices this share above and below
    float drive = 0;  ///< saturation; 0 is clean, 5 is harsh
};

struct SoundRecipe {
    struct Echo {
        float delay = 0; ///< s
        float feedback = 0;
        float lowpass = 2000; ///< Hz
    };
    struct Reverb {
        float mix = 0;
        float decay = 1;      ///< s to fall by 60 dB
        float lowpass = 3000; ///< Hz
    };

    std::vector<SoundLayer> layers;
    float loop = 0;    ///< s; above 0 the clip is this long and its end runs into its start
    float peak = 0.9f; ///< level of the loudest sample
    float drive = 0;   ///< saturation of the mix
    float pitch = 1;   ///< factor on every frequency
    Echo echo;
    Reverb reverb;
};

using SoundBook = std::map<std::string, SoundRecipe>;

/// The recipes of some files, each variant under its own name. Both throw `AssetError`.
SoundBook ReadSoundBook(const std::vector<Data>& files);
SoundBook LoadSoundBook(); ///< all of assets/sounds/

/// A recipe that only goes into others, and is not baked by itself.
inline bool IsIngredient(const std::string& name) { return name.starts_with('_'); }
/// The name of a sound's take, counted from 1: "footstep", "footstep_2", ...
std::string VariantName(std::string_view name, int take);

} // namespace Drevolt
