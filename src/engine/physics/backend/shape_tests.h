// Exact tests of a ray or a convex shape against one collider.
#pragma once

#include <optional>

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/backend/collider_trees.h"

namespace Drevolt {

/// A place on a collider's surface.
struct SurfacePoint {
    Vec3 point;
    Vec3 normal;
    float distance = 0; ///< travelled to get there; from `Closest`, the gap, negative inside
};

inline RaycastHit HitOn(const ColliderProxy& target, const SurfacePoint& surface) {
    return {target.collider, target.body, surface.point, surface.normal, surface.distance};
}

/// A convex shape somewhere in the world.
struct Probe {
    const btConvexShape& shape;
    Vec3 position;
    Quat rotation;

    Bounds WorldBounds() const;
    SweptBox Along(Vec3 direction, float reach, float gap = 0) const;
};

/// `direction` has length 1 in all of these.
std::optional<SurfacePoint> IntersectRay(const ColliderProxy& target, Vec3 origin, Vec3 direction, float reach);
/// Where the moving probe first comes within `gap` of a surface that it is closing on.
std::optional<SurfacePoint> Sweep(const ColliderProxy& target, const Probe& probe, Vec3 direction, float reach,
                                  float gap = 0);
/// The deepest or nearest point of the target, if it is nearer to the probe than `within` (which may be negative).
std::optional<SurfacePoint> Closest(const ColliderProxy& target, const Probe& probe, float within = 0);
/// Cheaper than `Closest`: stops at the first triangle that will do.
bool Overlaps(const ColliderProxy& target, const Probe& probe, float within = 0);

} // namespace Drevolt
