// The flat triangles that are drawn over every camera. The interface fills the list; the renderer draws it last.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/signal.h"
#include "engine/scene/world.h"

namespace Drevolt {

struct OverlayVertex {
    Vec2 position; ///< logical screen coordinates
    Vec2 uv;
    PackedColor color;
};

/// A run of `Overlay::indices`, blended over what is there, without culling.
struct OverlayBatch {
    std::shared_ptr<const Texture> texture; ///< null for plain colour
    Rect clip;                              ///< logical screen coordinates
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Overlay : Service {
    Overlay();

    /// Emitted by the renderer for each drawn frame, with the lists empty.
    Signal<Overlay&> fill;

    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<OverlayBatch> batches;
};

} // namespace Drevolt
