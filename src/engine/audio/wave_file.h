// Samples, and the one kind of WAV file that the game bakes and reads: mono, 16 bits, kSampleRate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Drevolt {

inline constexpr int kSampleRate = 44100; ///< Hz

using Samples = std::vector<float>; ///< -1..1
using Pcm = std::vector<std::int16_t>;

/// Scales the samples so that the loudest is at `peak`. Silence stays silent.
void Normalise(Samples& samples, float peak);
Pcm ToPcm(const Samples& samples);

std::string EncodeWave(const Pcm& pcm);
/// Nothing if the bytes are cut short or in another format.
std::optional<Pcm> DecodeWave(std::string_view bytes);

} // namespace Drevolt
