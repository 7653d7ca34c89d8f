/*
 * Levels float samples, turns them into 16-bit PCM, and packs that into WAV bytes or unpacks it.
 * Writing and reading share `HeaderFor`, so only its one form of mono header is accepted.
 */
#include "engine/audio/wave_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Drevolt {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV files are read and written in memory order");

// Written as it lies in memory: in this order the fields fill 44 bytes without padding.
struct WaveHeader {
    char riff[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t bytesAfter = 0;
    char waveFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    std::uint32_t formatBytes = 16;
    std::uint16_t encoding = 1; ///< uncompressed
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = kSampleRate;
    std::uint32_t bytesPerSecond = kSampleRate * sizeof(std::int16_t);
    std::uint16_t bytesPerSample = sizeof(std::int16_t);
    std::uint16_t bitsPerSample = 16;
    char data[4] = {'d', 'a', 't', 'a'};
    std::uint32_t dataBytes = 0;
};

std::string HeaderFor(std::size_t sampleCount) {
    WaveHeader header;
    header.dataBytes = std::uint32_t(sampleCount * sizeof(std::int16_t));
    // Counts what follows this field: 100 samples give 200 + 44 - 8 = 236.
    header.bytesAfter = header.dataBytes + sizeof(WaveHeader) - offsetof(WaveHeader, waveFormat);
    return {reinterpret_cast<const char*>(&header), sizeof header};
}

} // namespace

void Normalise(Samples& samples, float peak) {
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // Silence stays as it is; scaling it would divide by zero.
    if (loudest == 0)
        return;
    for (float& sample : samples)
        sample *= peak / loudest;
}

Pcm ToPcm(const Samples& samples) {
    Pcm pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [](float sample) {
        // Clamped first, as louder samples would not fit 16 bits; -1 becomes -32767.
        return std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX));
    });
    return pcm;
}

std::string EncodeWave(const Pcm& pcm) {
    return HeaderFor(pcm.size()).append(reinterpret_cast<const char*>(pcm.data()), pcm.size() * sizeof(pcm[0]));
}

std::optional<Pcm> DecodeWave(std::string_view bytes) {
    // A header without samples is refused too.
    if (bytes.size() <= sizeof(WaveHeader))
        return std::nullopt;
    const std::size_t sampleCount = (bytes.size() - sizeof(WaveHeader)) / sizeof(std::int16_t);
    // The count comes from the size, so a file cut short no longer matches its header.
    if (!bytes.starts_with(HeaderFor(sampleCount)))
        return std::nullopt;
    Pcm pcm(sampleCount);
    std::memcpy(pcm.data(), bytes.data() + sizeof(WaveHeader), sampleCount * sizeof(pcm[0]));
    return pcm;
}

} // namespace Drevolt
