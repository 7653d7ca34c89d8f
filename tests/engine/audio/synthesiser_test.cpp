/*
 * Feeds small JSON recipes to the synthesiser and measures the samples it returns: pitch by
 * counting zero crossings, and loop seams by comparing the bend at the join with the bends around
 * it. The tests on WorldTest apply the same seam check to the clips that Sounds serves, and hold
 * their loudness to the peak in the recipe.
 */
#include "engine/audio/synthesiser.h"

#include "engine/audio/audio_clip.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

SoundBook Book(const std::string& json) { return ReadSoundBook({Data::Parse(json, "noises.json")}); }

// Counts upward zero crossings in a 0.2 s window centred on the given time. One crossing is worth
// 5 Hz, so 880 Hz shows as 176 of them, and a tolerance must be wider than 5. Near either end of
// the samples the window does not fit.
float FrequencyAround(const Samples& samples, float seconds) {
    constexpr float kWindow = 0.2f;
    const auto start = std::size_t((seconds - kWindow / 2) * kSampleRate);
    int rises = 0;
    for (std::size_t i = start; i < start + std::size_t(kWindow * kSampleRate); ++i)
        rises += samples.at(i) < 0 && samples.at(i + 1) >= 0;
    return float(rises) / kWindow;
}

/// How sharply the wave bends at a sample, reading round the end. A click is a bend far above its neighbours'.
int Kink(const Pcm& pcm, int at) {
    // Adding the size before the remainder makes -1 the last sample, so a bend can be taken across
    // the seam.
    const auto sample = [&](int i) { return int(pcm[(i + pcm.size()) % pcm.size()]); };
    return std::abs(sample(at - 1) - 2 * sample(at) + sample(at + 1));
}

void ExpectSeamless(const AudioClip& clip) {
    // The bends at 0 and -1 are the two that read samples from both sides of the seam. The loop
    // starts at 2 to keep them out of the usual value they are judged by.
    int usual = 0;
    for (int at = 2; at < 1500; ++at)
        usual = std::max({usual, Kink(clip.samples, at), Kink(clip.samples, -at)});
    EXPECT_LE(std::max(Kink(clip.samples, 0), Kink(clip.samples, -1)), 1.5 * usual + 2) << clip.name;
}

TEST(SynthesiserTest, PlaysNotesInTuneAndInTime) {
    // With steps of 0.3 s, A5 sounds until 0.6, the rest lasts until 0.9 and Eb5 follows; the bar
    // line takes no time. The checks at 0.45, 0.8 and 1.05 s fall inside the held note, the rest
    // and the last note.
    const Samples tune = Synthesise(Book(R"({
        "_flute": {"layers": [{"wave": "sine", "freq": 440, "hold": 2, "decay": 0.1}]},
        "tune": {"layers": [{"sound": "_flute", "notes": "A5 - | . Eb5", "step": 0.3, "legato": 1, "decay": 0.01}]}})"),
                                    "tune");
    EXPECT_NEAR(FrequencyAround(tune, 0.45f), 880, 6);
    EXPECT_NEAR(tune.at(std::size_t(0.8f * kSampleRate)), 0, 0.001f);
    EXPECT_NEAR(FrequencyAround(tune, 1.05f), 622, 6);
}

TEST(SynthesiserTest, ClosesALoopWhoseTonesAndTailsDoNotFitIt) {
    // In 0.5 s the 100.6 Hz tone makes 50.3 cycles, and the 77 Hz layer starts 0.1 s before the
    // end with a far longer decay. The clip must still last exactly 0.5 s.
    const SoundBook book = Book(R"({"hum": {"loop": 0.5, "echo": [0.13, 0.5, 900], "layers": [
        {"wave": "sine", "freq": 100.6, "vibrato": [3.3, 0.1], "tremolo": [4.7, 0.5]}, {"wave": "pink", "lowpass": 100},
        {"wave": "sine", "freq": 77, "at": 0.4, "attack": 0.05, "decay": 2}]}})");
    const AudioClip hum{"hum", ToPcm(Synthesise(book, "hum"))};
    EXPECT_EQ(hum.Length(), 0.5f);
    ExpectSeamless(hum);
}

TEST(SynthesiserTest, NamesTheFileAndFieldOfABadRecipe) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"wave": "saw", "decay": 1})", "a.layers[0].freq"},
        {R"({"wave": "noise"})", "a.layers[0].decay"},
        {R"({"wave": "noise", "decay": 1, "lowpas": 9})", "a.layers[0].lowpas"},
        {R"({"wave": "sine", "decay": 1, "step": 1, "notes": "C4 H4"})", "\"H4\" is not a note"},
        {R"({"sound": "b"})", "\"b\", which is no sound"},
        {R"({"sound": "a"})", "made from itself"}};
    // Book only reads the recipe, so the fault has to surface before anything is synthesised.
    for (auto [layer, problem] : cases)
        EXPECT_THAT([json = std::string(layer)] { Book(R"({"a": {"layers": [)" + json + "]}}"); },
                    ThrowsMessage<AssetError>(testing::AllOf(HasSubstr("noises.json"), HasSubstr(problem))));
}

using BakedSoundsTest = WorldTest;

TEST_F(BakedSoundsTest, AreAudibleDoNotClipAndEndOrLoopWithoutAClick) {
    for (const auto& [name, recipe] : LoadSoundBook()) {
        if (IsIngredient(name))
            continue;
        const Clip clip = Sounds::Get(name);
        const auto [lowest, highest] = std::ranges::minmax(clip->samples);
        // The signs promote both 16-bit samples to int, so negating -32768 does not overflow and
        // std::max gets one type.
        EXPECT_NEAR(float(std::max(-lowest, +highest)) / INT16_MAX, recipe.peak, 0.01f) << name;
        if (recipe.loop > 0)
            ExpectSeamless(*clip);
        else
            EXPECT_EQ(clip->samples.back(), 0) << name;
    }
    EXPECT_THAT([] { Sounds::Get("kazoo"); }, ThrowsMessage<AssetError>(HasSubstr("kazoo")));
}

TEST_F(BakedSoundsTest, FireLoopHoldsAWholeNumberOfShots) {
    const std::vector<Clip> takes = Sounds::Variants("rifle");
    ASSERT_EQ(takes.size(), 3u);
    EXPECT_NE(takes[0]->samples, takes[1]->samples);
    // A remainder here would upset the rhythm of the shots each time the loop comes round.
    const float shots = Sounds::FireLoop("rifle", 0.13f)->Length() / 0.13f;
    EXPECT_NEAR(shots, std::round(shots), 0.01f);
}

} // namespace
} // namespace Drevolt
