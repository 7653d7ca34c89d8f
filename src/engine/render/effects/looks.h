// The pictures and solids behind each `Look`, all made by formula.
#pragma once

#include "engine/render/effects/effect.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Drevolt {

/// The flat looks side by side. A streak's head is at the top of its cell.
std::shared_ptr<Texture> PaintLookAtlas();
Rect AtlasCell(Look look);
/// About one unit across.
const Mesh& SolidOf(Look look);

} // namespace Drevolt
