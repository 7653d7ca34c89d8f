// A picture: pixels in main memory that the renderer uploads when they are first drawn, or a target that a camera
// draws into.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"

namespace Drevolt {

struct GpuTexture;

struct Texture {
    Texture() = default;
    explicit Texture(Int2 pixelSize, PackedColor fill = {0, 0, 0, 0})
        : size(pixelSize), pixels(std::size_t(pixelSize.x) * pixelSize.y, fill) {}

    Int2 size;
    std::vector<PackedColor> pixels; ///< bottom row first, not premultiplied; empty for a camera's target
    bool repeats = false;
    bool mipmaps = false;

    PackedColor& At(int x, int y) { return pixels[std::size_t(y) * size.x + x]; }
    PackedColor At(int x, int y) const { return pixels[std::size_t(y) * size.x + x]; }
    /// Call after changing pixels that may have been drawn.
    void MarkChanged() { ++revision; }

    std::uint32_t revision = 0;
    mutable std::shared_ptr<GpuTexture> gpu; ///< the renderer's
};

} // namespace Drevolt
