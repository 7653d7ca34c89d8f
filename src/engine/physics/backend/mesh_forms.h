// What a `CollisionMesh` holds.
#pragma once

#include <span>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/physics.h"

namespace Drevolt {

struct CollisionMesh::Tree {
    explicit Tree(TriangleSoup& source);

    const TriangleSoup& triangles;
    btTriangleIndexVertexArray view;
    btBvhTriangleMeshShape shape;
};

struct CollisionMesh::Hull {
    Hull() = default;
    explicit Hull(std::span<const Vec3> points);

    TriangleSoup triangles;
    std::vector<Vec4> planes; ///< outward normal, and distance from the origin
};

/// 98 directions spread over the sphere, the axes and all diagonals among them.
const std::vector<Vec3>& ProbeDirections();

} // namespace Drevolt
