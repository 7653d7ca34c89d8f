// Pictures of things on a clear background, for the shop and the HUD. They are drawn when the interface first shows
// them, so until then they cost next to nothing.
#pragma once

#include "engine/render/models/model.h"

namespace Drevolt {

/// The subject fills the picture, without perspective, under a light of the picture's own.
struct PictureOptions {
    Int2 size{256, 256};
    Vec3 view{0, -90, 0}; ///< Euler angles of the camera in the subject's space; this has +z pointing right
    float margin = 0.04f; ///< share of the picture left free on each side
    Bounds focus;         ///< the part of the subject's space to show, such as a soldier's head; empty for all
};

/// As the object and its active descendants stand now. It may be inactive itself, and may be destroyed afterwards.
std::shared_ptr<Texture> PictureOf(const Object& object, const PictureOptions& options = {});
/// The model is not even read until the picture is shown.
std::shared_ptr<Texture> PictureOfModel(std::string name, const PictureOptions& options = {}, Palette recolored = {});

/// What the renderer needs to draw one.
struct StillLife {
    struct Piece {
        Drawable drawable; ///< in the subject's space
        Materials materials;
    };

    PictureOptions options;
    std::function<std::vector<Piece>()> pieces;
};

} // namespace Drevolt
