// The GLSL sources. One source holds both stages; `VERTEX` is defined for the first, and `PASS` declares what it
// hands to the second.
//
// Colours are authored as they look on screen and lit in linear space, with a gamma of 2 between the two because a
// square root is the one curve a software rasteriser can afford on every pixel.
#pragma once

#include <string_view>

namespace Drevolt::Gl::Shaders {

extern const std::string_view kPrelude; ///< goes before each of the others
extern const std::string_view kSurface;
extern const std::string_view kSprite;
extern const std::string_view kSkyDome;
extern const std::string_view kSkyShapes;
extern const std::string_view kSmoothEdges;
extern const std::string_view kOverlay;

} // namespace Drevolt::Gl::Shaders
