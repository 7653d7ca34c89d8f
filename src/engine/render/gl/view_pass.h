// Draws one view into the bound target: opaque surfaces, the sky, see-through surfaces, then particles.
#pragma once

#include "engine/render/effects/effect_batch.h"
#include "engine/render/gl/sky_pass.h"

namespace Drevolt::Gl {

struct ViewShadows {
    const GpuShadowMap* map = nullptr;
    bool withNearMap = true;
    bool soft = false;
};

class ViewPass {
public:
    ViewPass();
    void Draw(Device& device, const View& view, const ViewShadows& shadows, const std::vector<Sprite>& sprites);

private:
    void DrawSprites(Device& device, const std::vector<Sprite>& sprites);

    SkyPass sky_;
    Geometry sprites_;
    std::shared_ptr<Texture> looks_, ripples_;
};

} // namespace Drevolt::Gl
