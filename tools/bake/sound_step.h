// Synthesises every recipe of assets/sounds/ into a WAV file.
#pragma once

#include "bake/bake_step.h"

namespace Drevolt {

BakeStep SoundStep();

} // namespace Drevolt
