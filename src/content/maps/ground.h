// The meshes of the ground. Roads, pavements and markings are cut into its faces rather than laid over them, so they
// follow every fold, never flicker, and cost no draw of their own.
#pragma once

#include "content/maps/terrain.h"

namespace Drevolt {

using Outline = std::vector<Vec2>;

/// A convex area of one colour.
struct Paint {
    Outline outline; ///< anticlockwise on the map, where x runs right and z up
    Color color;
    int layer = 0;     ///< a higher one covers a lower; among equals, the later
    bool fine = false; ///< left out of distant ground
};

struct GroundSquare {
    Int2 first; ///< cell of the grid
    int cells = 0;
    bool distant = false; ///< with a quarter of the faces
};

/// `paints` are in the order that they cover each other.
void AddGround(ModelBuilder& into, const Terrain& terrain, std::span<const Paint> paints, const GroundSquare& square);
/// All rings of the backdrop, for some of their columns.
void AddBackdrop(ModelBuilder& into, const Terrain& terrain, int firstColumn, int columns);

} // namespace Drevolt
