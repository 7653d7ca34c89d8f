// The pause menu.
#pragma once

#include "engine/ui/canvas.h"

namespace Drevolt {

class PausePanel : public Component {
public:
    static inline Ref<PausePanel> instance;

    Ref<Canvas> canvas;

    static bool IsOpen() { return instance && instance->canvas->IsEnabled(); }
};

} // namespace Drevolt
