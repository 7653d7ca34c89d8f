// The sky: a gradient with the sun or the moon in it, clouds and stars. It is drawn after what stands before it.
#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/view.h"

namespace Drevolt::Gl {

/// The world keeps to the depths below this; the rest is the sky's, so that clouds lie behind any mountain.
inline constexpr float kWorldDepth = 0.99f;

class SkyPass {
public:
    SkyPass();
    void Draw(Device& device, const View& view) const;

private:
    Mesh clouds_, stars_;
};

/// One of the sky's colours as it shows.
Color Exposed(const Material& sky, Color color);

} // namespace Drevolt::Gl
