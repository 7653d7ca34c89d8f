// A drawn icon: layers of filled or stroked paths on a square of 100 units, y down. docs/engine/interface.md gives
// the format.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace Drevolt {

struct VectorIcon {
    struct Layer {
        std::vector<std::vector<Vec2>> paths; ///< curves are already cut into lines
        float strokeWidth = 0;                ///< 0 fills the paths
        Color color;
        bool cuts = false; ///< erases what is beneath
    };

    /// Throws `AssetError` for an unknown name. Icons last as long as the program.
    static std::shared_ptr<const VectorIcon> Named(std::string_view name);
    Texture Rasterise(int pixels) const;

    std::vector<Layer> layers;
};

} // namespace Drevolt
