// Sounds by name. They are baked from the recipes in assets/sounds/; docs/engine/sound.md lists them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/wave_file.h"

namespace Drevolt {

struct AudioClip {
    std::string name;
    Pcm samples;

    float Length() const { return float(samples.size()) / kSampleRate; } ///< s
};

using Clip = std::shared_ptr<const AudioClip>;

namespace Sounds {

/// Throws `AssetError` when there is no such sound.
Clip Get(std::string_view name);
/// All takes of a sound ("footstep", "footstep_2", ...), to pick from.
std::vector<Clip> Variants(std::string_view name);
/// A seamless loop of a report fired every `period` seconds, for an automatic weapon.
Clip FireLoop(std::string_view name, float period);

} // namespace Sounds
} // namespace Drevolt
