// A picture: pixels in main memory that the renderer uploads when they are first drawn, or a target that a camera
// draws into.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/gpu_slot.h"

namespace Drevolt {

struct GpuTexture;
struct StillLife;

struct Texture {
    Texture() = default;
    explicit Texture(Int2 pixelSize, PackedColor fill = {0, 0, 0, 0})
        : size(pixelSize), pixels(std::size_t(pixelSize.x) * pixelSize.y, fill) {}
    /// A texture for a camera to draw into.
    static std::shared_ptr<Texture> Target(Int2 pixelSize);
    /// A texture with mipmaps whose every pixel is `paint` of its place, -1..1 on both axes.
    static std::shared_ptr<Texture> Painted(Int2 pixelSize, const std::function<Color(Vec2)>& paint);

    Int2 size;
    std::vector<PackedColor> pixels; ///< bottom row first, not premultiplied; empty for a camera's target
    bool repeats = false;
    bool mipmaps = false;

    PackedColor& At(int x, int y) { return pixels[std::size_t(y) * size.x + x]; }
    PackedColor At(int x, int y) const { return pixels[std::size_t(y) * size.x + x]; }
    /// Call after changing pixels that may have been drawn.
    void MarkChanged() { ++revision; }

    std::uint32_t revision = 0;
    std::shared_ptr<const StillLife> subject; ///< of a picture made by `PictureOf`
    GpuSlot<GpuTexture> gpu;
};

} // namespace Drevolt
