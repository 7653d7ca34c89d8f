/*
 * Loads baked wave files by name and mixes single shots into loops, with the results kept in the
 * resource cache. FireLoop builds on Variants, which builds on Get, so a missing sound throws from
 * any of them.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include "engine/audio/sound_effects.h"
#include "engine/data/assets.h"
#include "engine/scene/resources.h"

namespace Drevolt::Sounds {
namespace {

constexpr float kShortestFireLoop = 0.6f; // s; a shorter one is heard to repeat
constexpr float kShortestPeriod = 0.015f; // s
constexpr float kMaskedAfter = 4;         // shots after which a report's tail has faded behind the newer ones

std::string FileOf(std::string_view name) { return fmt::format("sounds/{}.wav", name); }

Clip Read(std::string_view name) {
    std::optional<Pcm> samples = DecodeWave(ReadFile(Assets::BakedPath(FileOf(name))).value_or(""));
    if (!samples)
        throw AssetError(fmt::format("baked/{}: missing or damaged; is it in assets/sounds/?", FileOf(name)));
    return std::make_shared<const AudioClip>(AudioClip{std::string(name), std::move(*samples)});
}

Clip MixFireLoop(std::string_view name, float period) {
    const std::vector<Clip> takes = Variants(name);
    const std::size_t spacing = SampleCount(period);
    // Rounded up to whole rounds of the takes, so that each is heard equally often: 4 takes at a
    // period of 0.1 s need 1.5 rounds for 0.6 s, and get 2, which makes 8 shots and 0.8 s.
    const std::size_t shots = takes.size() * std::size_t(std::ceil(kShortestFireLoop / period / float(takes.size())));
    // The factor for one sample, which brings a shot down to 1/e after `kMaskedAfter` periods.
    const float fall = std::exp(-1 / (kMaskedAfter * float(spacing)));
    Samples mix(spacing * shots);
    float peak = 0;
    for (std::size_t shot = 0; shot < shots; ++shot) {
        std::size_t at = shot * spacing;
        float level = 1.0f / INT16_MAX;
        for (std::int16_t sample : takes[shot % takes.size()]->samples) {
            // A tail that runs past the end wraps round to the start, where it would sound on the
            // next turn of the loop; this is what hides the seam.
            mix[at++ % mix.size()] += sample * level;
            // Measured on the single shots, not on the mix, where overlapping tails add up to
            // more.
            peak = std::max(peak, std::abs(sample * level));
            level *= fall;
        }
    }
    Normalise(mix, peak);
    return std::make_shared<const AudioClip>(AudioClip{std::string(name), ToPcm(mix)});
}

} // namespace

Clip Get(std::string_view name) {
    return Resources::Cached<const AudioClip>(name, [&] { return Read(name); });
}

std::vector<Clip> Variants(std::string_view name) {
    return *Resources::Cached<std::vector<Clip>>(name, [&] {
        auto takes = std::make_shared<std::vector<Clip>>(1, Get(name));
        // Takes are counted up from 2 until a file is missing, so a gap in the numbers hides the
        // takes after it.
        for (int take = 2; exists(Assets::BakedPath(FileOf(VariantName(name, take)))); ++take)
            takes->push_back(Get(VariantName(name, take)));
        return takes;
    });
}

Clip FireLoop(std::string_view name, float period) {
    // Limited before the key is made, so that all shorter periods share one loop. It also keeps
    // the spacing in MixFireLoop above zero.
    period = std::max(period, kShortestPeriod);
    return Resources::Cached<const AudioClip>(fmt::format("{} every {}", name, period),
                                              [&] { return MixFireLoop(name, period); });
}

} // namespace Drevolt::Sounds
