// Draws the overlay's lists over the bound target, which has the screen's size.
#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/overlay.h"

namespace Drevolt::Gl {

class OverlayPass {
public:
    OverlayPass();
    void Draw(Device& device, const Overlay& overlay);

private:
    Geometry geometry_;
};

} // namespace Drevolt::Gl
