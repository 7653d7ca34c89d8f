// What an image shows: a texture (a camera's target too), or one of the drawn icons of assets/ui/icons.json.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace Drevolt {

struct VectorIcon;

struct Sprite {
    Sprite() = default;
    Sprite(std::shared_ptr<const Texture> picture) : texture(std::move(picture)) {}
    Sprite(std::shared_ptr<Texture> picture) : texture(std::move(picture)) {}
    /// Sharp at any size. Throws `AssetError` for an unknown name.
    static Sprite Icon(std::string_view name);

    explicit operator bool() const { return texture || icon; }
    bool operator==(const Sprite&) const = default;

    std::shared_ptr<const Texture> texture;
    std::shared_ptr<const VectorIcon> icon;
};

} // namespace Drevolt
