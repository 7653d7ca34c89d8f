// The soldiers' skins. Their meshes are built once and shared by both sides, which differ only in dye.
#pragma once

#include "engine/render/renderer.h"

namespace Drevolt::Wardrobe {

int SkinCount();
/// Offers each skin's material by its name, below "RU/" for the first side and "US/" for the second.
void ProvideMaterials();
/// The bare bones, standing on the origin of `model`.
void AddSkeleton(Object& model);
// Each adds an object with one renderer to a model that has its skeleton.
Object& AddHead(Object& model, int side, int skin);
Object& AddBody(Object& model, int side, int skin);

} // namespace Drevolt::Wardrobe
