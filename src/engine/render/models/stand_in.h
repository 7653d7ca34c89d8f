// What a skinned mesh becomes far away, where its limbs are a few pixels across.
#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace Drevolt {

/// Each bone's share of the mesh as one box in its commonest colour, following the same bones, with the same bounds.
std::shared_ptr<Mesh> BoxPerBone(const Mesh& skinned);

} // namespace Drevolt
