/*
 * Turns JSON recipes into a book of sounds, checking the values on the way and reporting a bad one
 * at the entry it came from. ReadSoundBook works in two passes: the first reads each recipe and
 * enters its takes under their names, the second follows the sounds that layers are made from. A
 * layer's notes, start times and repeats are multiplied out into one flat list of strikes, so what
 * plays them need not know how they were written.
 */
#include "engine/audio/sound_recipe.h"

#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "engine/data/assets.h"

namespace Drevolt {
namespace {

constexpr float kConcertPitch = 440; // Hz of A4
constexpr int kA4 = 57;              // semitones above C0
constexpr float kLongestTime = 120;  // s
constexpr float kHighestFrequency = 20000;
constexpr float kVariantSpread = 0.04f; // share of the pitch between one take and the next
constexpr int kDeepestNesting = 8;

float InRange(const Data& data, float low, float high) {
    if (data.Float() < low || data.Float() > high)
        data.Fail(fmt::format("must be from {} to {}", low, high));
    return data.Float();
}

// The fallback is not held to the range. This lets `loop` default to 0, for no loop, although a
// written value must be at least 0.01.
float Optional(const Data& data, float fallback, float low, float high) {
    return data ? InRange(data, low, high) : fallback;
}

// An absent entry counts as 0 s, which ReadStrikes relies on for a layer without start times.
float Seconds(const Data& data, float fallback = 0) { return Optional(data, fallback, 0, kLongestTime); }

/// One value, or a list of them.
std::vector<Data> Each(const Data& data) { return data.IsList() || !data ? data.Items() : std::vector{data}; }

Sweep ReadSweep(const Data& data) {
    Sweep sweep;
    for (const Data& frequency : Each(data))
        sweep.push_back(InRange(frequency, 1, kHighestFrequency));
    return sweep;
}

// A pair, of which the first number is held to a range and the second is taken as it is.
Wobble ReadWobble(const Data& data) { return data ? Wobble{InRange(data[0], 0.01f, 1000), data[1].Float()} : Wobble{}; }

/// The factor from A4 to a note such as "C#5" or "Bb2". An "x" is an unpitched hit.
std::optional<float> PitchOf(std::string_view note) {
    if (note == "x")
        return 1;
    // The place of a letter in this string is its semitone above C; the dots stand for the black
    // keys.
    const std::size_t letter = std::string_view("C.D.EF.G.A.B").find(note.substr(0, 1));
    const bool sharp = note.size() == 3 && note[1] == '#', flat = note.size() == 3 && note[1] == 'b';
    // The length is tested first, so an empty note is refused before its characters are looked at.
    // A dot would be found in the string above, and has to be refused by itself.
    if (note.size() != 2u + (sharp || flat) || letter == std::string_view::npos || note[0] == '.' ||
        !isdigit(note.back()))
        return std::nullopt;
    // "C#5" is 0 + 1 + 60 - 57 = 4 semitones above A4, a factor of about 1.26. "Bb2" is 11 - 1 +
    // 24 - 57 = -23, about 0.265.
    return std::exp2(float(int(letter) + sharp - flat + 12 * (note.back() - '0') - kA4) / 12);
}

// Drops empty words, so extra spaces do no harm, and a lone "|", so bars can be marked in the
// notes without taking up a step.
std::vector<std::string> Words(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);)
        if (!word.empty() && word != "|")
            words.push_back(word);
    return words;
}

/// One word for each step: a note or a chord, "-" to hold the last one, "." for a rest.
std::vector<Strike> ReadNotes(const Data& layer) {
    const float step = InRange(layer["step"], 0.001f, kLongestTime);
    // The time a strike is held for each step it lasts. Without `legato` it is 0, and the notes
    // are struck but not held.
    const float heldPerStep = step * Optional(layer["legato"], 0, 0, 2);
    std::vector<Strike> strikes;
    // The index of the first strike of the current chord; the strikes from there to the end are
    // the ones being held.
    std::size_t chordStart = 0;
    int steps = 0;
    for (const Data& line : Each(layer["notes"])) {
        for (const std::string& word : Words(line.String(), ' ')) {
            // A rest moves this to the end of the list, so neither the rest nor a "-" after it
            // lengthens an earlier note.
            if (word != "-")
                chordStart = strikes.size();
            // A hold or a rest becomes an empty text, which yields no notes but still takes its
            // step.
            for (const std::string& note : Words(word == "-" || word == "." ? "" : word, '+')) {
                const std::optional<float> pitch = PitchOf(note);
                if (!pitch)
                    line.Fail(fmt::format("\"{}\" is not a note", note));
                strikes.push_back({float(steps) * step, *pitch});
            }
            // With a step of 0.25 and a legato of 1, "C4+E4 - . G4" gives C4 and E4 at 0 held for
            // 0.5, and G4 at 0.75 held for 0.25.
            for (std::size_t i = chordStart; i < strikes.size(); ++i)
                strikes[i].hold += heldPerStep;
            // Counts on from line to line, so the lines follow one another in time.
            ++steps;
        }
    }
    return strikes;
}

// Plays the whole figure at each start time and for each repeat. The list is not sorted by time,
// as repeats of one start can run past the next.
std::vector<Strike> ReadStrikes(const Data& layer) {
    // Without notes the figure is a single strike with its default values.
    const std::vector<Strike> figure = layer["notes"] ? ReadNotes(layer) : std::vector{Strike()};
    const Data repeat = layer["repeat"];
    // `repeat` is a gap in seconds and a count: with `at` 0 and 1 and a repeat of 0.1 and 3, the
    // strikes are at 0, 0.1, 0.2, 1, 1.1 and 1.2.
    const int count = repeat ? int(InRange(repeat[1], 1, 1000)) : 1;
    std::vector<Strike> strikes;
    // Without `at`, one absent entry stands in, so that the loop runs once and starts at 0.
    for (const Data& start : layer["at"] ? Each(layer["at"]) : std::vector{Data()})
        for (int turn = 0; turn < count; ++turn)
            for (const Strike& strike : figure)
                strikes.push_back(
                    {Seconds(start) + float(turn) * Seconds(repeat[0]) + strike.start, strike.pitch, strike.hold});
    return strikes;
}

void ReadSource(const Data& data, SoundLayer& layer) {
    if (data["sound"]) {
        layer.wave = Waveform::Sound;
        layer.sound = data["sound"].String();
        // For a layer made from another sound, this field holds the speed factor instead of a
        // frequency in Hz.
        layer.frequency = {Optional(data["speed"], 1, 0.1f, 10)};
        layer.attack = 0; // the other sound has its own
        return;
    }
    layer.wave =
        data["wave"].OneOf<Waveform>({"noise", "pink", "crackle", "sine", "triangle", "saw", "square", "metal"});
    // Note pitches are factors from A4, so a base of 440 makes them sound as written. With a
    // `freq` as well, the notes shift that frequency instead.
    layer.frequency = data["notes"] && !data["freq"] ? Sweep{kConcertPitch} : ReadSweep(data["freq"]);
    if (layer.frequency.empty() && layer.wave != Waveform::Noise && layer.wave != Waveform::Pink)
        data["freq"].Fail("this wave needs a frequency");
}

SoundLayer ReadLayer(const Data& data, bool inLoop) {
    // The list also covers the keys that ReadSource, ReadStrikes and ReadNotes take from the same
    // entry. A new key has to be added here too, or recipes that use it are refused.
    data.AllowOnly({"wave",   "sound",   "freq",    "speed", "gain",    "at",      "repeat",   "notes",    "step",
                    "legato", "attack",  "hold",    "decay", "scatter", "lowpass", "highpass", "bandpass", "resonance",
                    "sweep",  "vibrato", "tremolo", "chop",  "swell",   "detune",  "drive"});
    SoundLayer layer;
    // Comes before the attack is read, because it sets the attack that is used when the recipe
    // gives none.
    ReadSource(data, layer);
    layer.gain = Optional(data["gain"], 1, 0, 10);
    layer.attack = Seconds(data["attack"], layer.attack);
    layer.hold = Seconds(data["hold"]);
    layer.decay = Seconds(data["decay"]);
    layer.scatter = Optional(data["scatter"], 0, 0, 1);
    layer.lowpass = ReadSweep(data["lowpass"]);
    layer.highpass = ReadSweep(data["highpass"]);
    layer.bandpass = ReadSweep(data["bandpass"]);
    layer.resonance = Optional(data["resonance"], layer.resonance, 0.1f, 100);
    layer.sweepTime = Seconds(data["sweep"]);
    layer.vibrato = ReadWobble(data["vibrato"]);
    layer.tremolo = ReadWobble(data["tremolo"]);
    layer.chop = ReadWobble(data["chop"]);
    layer.swell = ReadWobble(data["swell"]);
    layer.detune = Optional(data["detune"], 0, 0, 0.5f);
    layer.drive = Optional(data["drive"], 0, 0, 20);

    // A layer with no decay sounds for as long as the loop does and gets no strikes; `at`,
    // `repeat` and `notes` are then not read. A layer made from another sound is struck even
    // without a decay.
    if (layer.decay > 0 || layer.wave == Waveform::Sound)
        layer.strikes = ReadStrikes(data);
    else if (!inLoop)
        data["decay"].Fail("only a loop can hold a layer that never ends");
    return layer;
}

SoundRecipe ReadRecipe(const Data& data) {
    data.AllowOnly({"layers", "loop", "peak", "drive", "echo", "reverb", "variants"});
    SoundRecipe recipe;
    // Read ahead of the layers, which need to know whether they are in a loop.
    recipe.loop = Optional(data["loop"], 0, 0.01f, kLongestTime);
    recipe.peak = Optional(data["peak"], recipe.peak, 0.01f, 0.98f);
    recipe.drive = Optional(data["drive"], 0, 0, 20);
    if (const Data echo = data["echo"])
        recipe.echo = {InRange(echo[0], 0.001f, 2), InRange(echo[1], 0, 0.9f), InRange(echo[2], 1, kHighestFrequency)};
    if (const Data room = data["reverb"])
        recipe.reverb = {InRange(room[0], 0, 2), InRange(room[1], 0.05f, 10), InRange(room[2], 1, kHighestFrequency)};
    if (data["layers"].Size() == 0)
        data["layers"].Fail("a sound needs a layer");
    for (const Data& layer : data["layers"].Items())
        recipe.layers.push_back(ReadLayer(layer, recipe.loop > 0));
    return recipe;
}

/// Takes differ in their noise, and alternately lie a little below and above the first in pitch.
void AddVariants(SoundBook& book, const Data& data) {
    SoundRecipe recipe = ReadRecipe(data);
    // Takes 2, 3, 4 and 5 get a pitch of 0.96, 1.04, 0.92 and 1.08; the first keeps 1.
    for (int take = 1; take <= int(Optional(data["variants"], 1, 1, 9)); ++take) {
        const int distance = take / 2;
        recipe.pitch = 1 + kVariantSpread * float(take % 2 == 0 ? -distance : distance);
        // The numbered names count too: a recipe called "shot_2" clashes with the second take of
        // "shot".
        if (!book.emplace(VariantName(data.Key(), take), recipe).second)
            data.Fail("another sound has this name");
    }
}

// Walks down through the sounds that a sound is made from. A circle would never end, so one is
// assumed once the depth passes `kDeepestNesting`; a longer chain without a circle is refused as
// well.
void CheckIngredients(const SoundBook& book, const Data& usedAt, const std::string& name, int depth) {
    if (!book.contains(name))
        usedAt.Fail(fmt::format("uses \"{}\", which is no sound", name));
    if (depth > kDeepestNesting)
        usedAt.Fail("is made from itself");
    for (const SoundLayer& layer : book.at(name).layers)
        if (layer.wave == Waveform::Sound)
            CheckIngredients(book, usedAt, layer.sound, depth + 1);
}

} // namespace

SoundBook ReadSoundBook(const std::vector<Data>& files) {
    SoundBook book;
    for (const Data& file : files)
        for (const Data& recipe : file.Items())
            AddVariants(book, recipe);
    // Waits until the book is complete, so that a recipe can use a sound from a later file.
    // Checking the first take is enough, as the others have the same layers.
    for (const Data& file : files)
        for (const Data& recipe : file.Items())
            CheckIngredients(book, recipe, recipe.Key(), 0);
    return book;
}

SoundBook LoadSoundBook() {
    std::vector<Data> files;
    for (const std::string& file : Assets::List("sounds", ".json"))
        files.push_back(Assets::Json(file));
    return ReadSoundBook(files);
}

// The first take keeps the plain name. Sounds::Variants looks for files by these same names, so
// both sides depend on this form.
std::string VariantName(std::string_view name, int take) {
    return take == 1 ? std::string(name) : fmt::format("{}_{}", name, take);
}

} // namespace Drevolt
