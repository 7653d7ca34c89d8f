// Writes animated GIFs.
#pragma once

#include "engine/render/image_file.h"

namespace Drevolt {

/// The frames are opaque and of one size. Each keeps its 256 commonest colours.
std::string EncodeGif(const std::vector<GifFrame>& frames);

} // namespace Drevolt
