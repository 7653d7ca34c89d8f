// Turns sound recipes into samples. The same name and recipe always give the same sound.
#pragma once

#include "engine/audio/sound_recipe.h"
#include "engine/audio/wave_file.h"

namespace Drevolt {

/// Renders the recipe of that name. The book also supplies the sounds that it is built from.
Samples Synthesise(const SoundBook& book, const std::string& name);

} // namespace Drevolt
