/*
 * Plays a generated tone through speakers that keep their output in memory, and measures the peaks
 * on each side. A test calls PlugIn first, sets up its sources and then calls Listen, which steps
 * the world and renders together. Loudness is compared as a ratio to an earlier reading, so few
 * checks depend on an absolute level. One test also runs without speakers, as playing time must
 * not depend on being heard.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"
#include "engine/math/random.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

Clip Tone(float seconds) {
    Samples samples(std::size_t(seconds * kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2 * kPi * 200 * float(i) / kSampleRate);
    return std::make_shared<const AudioClip>(AudioClip{"tone", ToPcm(samples)});
}

class AudioTest : public WorldTest {
protected:
    void PlugIn() {
        GetService<AudioService>().speakers = Speakers::Open(Speakers::Kind::Loopback);
        ASSERT_TRUE(GetService<AudioService>().speakers);
    }

    AudioSource& Humming(Vec3 position) {
        AudioSource& source = Spawn<AudioSource>(position);
        source.clip = tone;
        source.loop = true;
        source.spatialBlend = 1;
        source.Play();
        return source;
    }

    /// The peaks of the left and right speaker, once changes have settled.
    Vec2 Listen() {
        Vec2 peaks;
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            // Renders as much sound as one physics step lasts, so that sound and world stay in
            // time.
            const Samples stereo = GetService<AudioService>().speakers->Render(Time::kPhysicsStep);
            // Cleared in every frame, so only the last one, after changes have settled, is
            // reported.
            peaks = {};
            // Samples alternate between left and right, so even places belong to the left speaker.
            for (std::size_t i = 0; i < stereo.size(); ++i)
                peaks[int(i % 2)] = std::max(peaks[int(i % 2)], std::abs(stereo[i]));
        }
        return peaks;
    }

    Clip tone = Tone(0.5f);
};

TEST_F(AudioTest, PlaysForTheSameTimeHeardOrNotAndLeavesTheGamesDiceAlone) {
    for (bool heard : {false, true}) {
        Restart();
        if (heard)
            PlugIn();
        // The game's time stands still, yet the sounds must play on and end.
        Time::SetScale(0);
        AudioSource& source = Spawn<AudioSource>();
        source.clip = tone;
        // At double pitch the tone of 0.5 s lasts 0.25 s, which falls between the checks at 0.22
        // and 0.28 s.
        source.pitch = 2;
        source.Play();
        source.PlayOneShot(Sounds::FireLoop("rifle", 0.1f));
        Run(0.22f);
        EXPECT_TRUE(source.IsPlaying());
        Run(0.06f);
        EXPECT_FALSE(source.IsPlaying());
        // What remains is the one-shot, which IsPlaying leaves out.
        EXPECT_EQ(source.Playing().size(), 1u);
        // The shared generator must still give the first number of its seed; a single draw made
        // for the sound would have moved it on.
        EXPECT_EQ(Random::Shared().Next(), Generator(config.seed).Next());
    }
}

TEST_F(AudioTest, LoopsUntilStoppedOrPutAway) {
    PlugIn();
    AudioSource& source = Humming({});
    source.pitch = 0;
    EXPECT_EQ(Listen(), Vec2());
    source.pitch = 1;
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(Listen().x, 0.1f);

    source.playOnEnable = true;
    source.Self().SetActive(false);
    // Playing while put away has no effect. The sound comes back below because playOnEnable starts
    // it along with the object.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Listen().x, 1e-4f);
    source.Self().SetActive(true);
    EXPECT_GT(Listen().x, 0.1f);
    source.Self().Destroy();
    EXPECT_LT(Listen().x, 1e-4f);
}

TEST_F(AudioTest, ComesFromItsSideAndFadesWithDistance) {
    PlugIn();
    Object& ears = Spawn<AudioListener>({100, 0, 0}).Self();
    AudioSource& source = Humming({103, 0, 0});
    const Vec2 onTheRight = Listen();
    EXPECT_GT(onTheRight.y, 3 * onTheRight.x);
    ears.SetEuler({0, 180, 0});
    // Facing the other way, the listener has the source on the left, so the two peaks change
    // places.
    EXPECT_THAT(Listen(), IsNear(Vec2(onTheRight.y, onTheRight.x), 0.01f));

    source.Self().SetPosition({100, 0, 4});
    const float near = Listen().x;
    source.Self().SetPosition({100, 0, 16});
    // Four times the distance leaves a quarter of the level.
    EXPECT_NEAR(Listen().x / near, 0.25f, 0.02f);
    source.rolloff = Rolloff::Linear;
    source.maxDistance = 28;
    // The figures fit a level that is full up to 4 m: of the 24 m from there to 28, 12 remain at
    // 16 m, which is half.
    EXPECT_NEAR(Listen().x / near, 0.5f, 0.02f);
    source.maxDistance = 15;
    EXPECT_LT(Listen().x, 1e-4f);
    source.spatialBlend = 0;
    // Without spatial blend the distance no longer counts, not even beyond maxDistance.
    EXPECT_NEAR(Listen().x / near, 1, 0.02f);
}

TEST_F(AudioTest, FollowsItsGroupsLevelInDecibels) {
    PlugIn();
    Humming({}).output = MixerGroup::Music;
    const float full = Listen().x;
    Mixer::SetLevel(MixerGroup::Effects, Mixer::kMuted);
    Mixer::SetLevel(MixerGroup::Music, -6);
    Mixer::SetListenerVolume(0.3f);
    // -6 dB is a factor of about 0.5, and the listener's volume of 0.3 makes it 0.15. The muted
    // effects must not touch music.
    EXPECT_NEAR(Listen().x / full, 0.15f, 0.01f);
    Mixer::SetLevel(MixerGroup::Music, Mixer::kMuted);
    EXPECT_LT(Listen().x, 1e-4f);
}

TEST_F(AudioTest, InACrowdTheLoudestAreHeardAndNothingClips) {
    PlugIn();
    for (int i = 0; i < 200; ++i)
        Humming({0, 0, 5 + 0.1f * float(i)});
    Listen();
    // Added last and nearest, it has to take a channel from one of the many already heard.
    Humming({});
    EXPECT_THAT(Listen().x, testing::AllOf(testing::Gt(0.5f), testing::Le(1.01f)));

    const auto& voices = GetService<AudioService>().voices;
    const auto isHeard = [](const auto& voice) { return voice.channel != Speakers::kNoChannel; };
    // The limit is used in full, while the other voices go on without a channel.
    EXPECT_EQ(std::size_t(std::ranges::count_if(voices, isHeard)), AudioService::kMostHeard);
    EXPECT_TRUE(isHeard(voices.back()));
}

} // namespace
} // namespace Drevolt
