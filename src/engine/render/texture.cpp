/*
 * Makes textures, either without pixels for a camera to draw into or filled pixel by pixel from a
 * function.
 */
#include "engine/render/texture.h"

namespace Drevolt {

std::shared_ptr<Texture> Texture::Target(Int2 pixelSize) {
    auto target = std::make_shared<Texture>();
    target->size = pixelSize;
    return target;
}

std::shared_ptr<Texture> Texture::Painted(Int2 pixelSize, const std::function<Color(Vec2)>& paint) {
    auto texture = std::make_shared<Texture>(pixelSize);
    texture->mipmaps = true;
    // Pixels are sampled at their centres: in a width of 4, x = 0 gives 0.5 / 4 * 2 - 1 = -0.75.
    for (int y = 0; y < pixelSize.y; ++y)
        for (int x = 0; x < pixelSize.x; ++x)
            texture->At(x, y) = Pack(paint((Vec2(x, y) + 0.5f) / Vec2(pixelSize) * 2.0f - 1.0f));
    return texture;
}

} // namespace Drevolt
