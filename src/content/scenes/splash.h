// The screen that the boot and loading scenes share: the game's name over a progress bar.
#pragma once

#include "content/ui/kit.h"

namespace Drevolt {

struct Splash {
    Slider& bar;
    Label& percentage;
    Object& healthNotice; ///< inactive
};

Splash AddSplash(Object& root);

} // namespace Drevolt
