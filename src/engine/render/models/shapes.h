// The solids that models are made of. Each is centred on the origin unless its numbers say where it lies.
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace Drevolt {

using Polygon = std::vector<Vec3>;
/// The faces of a closed solid, all wound the same way round. They need not be convex.
using Shape = std::vector<Polygon>;

namespace Shapes {

enum class Axis { X, Y, Z };

/// `taper` and `shift` scale and move the face at the positive end of `axis`, along the other two axes in xyz order.
struct BoxForm {
    float bevel = 0; ///< m cut off every edge
    Vec2 taper{1};
    Vec2 shift;
    Axis axis = Axis::Y;
};
Shape Box(Vec3 size, const BoxForm& form = {});
/// A ramp: full height at the back (-z), none at the front.
Shape Wedge(Vec3 size);
/// `endRadius` is at the positive end of `axis`; 0 makes a cone.
Shape Cylinder(float radius, float endRadius, float length, int sides = 8, Axis axis = Axis::Y);
Shape Rod(Vec3 from, Vec3 to, float radius, float endRadius, int sides = 6);
Shape Sphere(Vec3 radii, int sides = 8);
/// Turns points of (radius, place along `axis`). The ends are capped; a profile that returns to its start is a ring.
Shape Lathe(const std::vector<Vec2>& profile, int sides = 8, Axis axis = Axis::Y);
/// Gives a side view, points of (z, y), a width along x. `taper` scales the width at its highest point.
Shape Extrude(const std::vector<Vec2>& profile, float width, float bevel = 0, float taper = 1);

/// A cross-section of a hull.
struct Rib {
    float z = 0;
    float width = 0;
    float height = 0;
    float y = 0;    ///< of its centre
    float keel = 1; ///< scales the width at the bottom
};
/// A skin over ribs along z. `rounding` 0..1 cuts their corners, from none through an octagon to a diamond.
Shape Hull(const std::vector<Rib>& ribs, float rounding = 0.5f);

} // namespace Shapes
} // namespace Drevolt
