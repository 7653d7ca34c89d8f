// The light and air that fill a scene.
#pragma once

#include "engine/render/material.h"

namespace Drevolt {

/// The defaults are a clear day.
struct Atmosphere {
    /// See docs/engine/drawing.md for the form.
    static Atmosphere FromData(const Data& data);

    // Ambient light on faces that look up, sideways and down.
    Color ambientSky = Color::Hex(0x96addb);
    Color ambientEquator = Color::Hex(0xa5abbb);
    Color ambientGround = Color::Hex(0x8a8478);

    float haze = 0.001f; ///< 1/m; always on, in the colour of the sky's horizon
    bool fog = false;
    Color fogColor = Color::Hex(0xbfdff7);
    float fogDensity = 0.005f; ///< 1/m; things at its inverse are two thirds gone

    std::shared_ptr<Material> sky = Material::Make(Material::Kind::Sky);
    std::shared_ptr<const Texture> reflection; ///< its mean colour tints water
};

/// The atmosphere in force. It outlives its scene, so every scene that shows the world sets it.
Atmosphere& SceneAtmosphere();

} // namespace Drevolt
