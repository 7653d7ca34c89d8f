// Shapes that stop bodies and that casts can hit. A collider belongs to the nearest `RigidBody` on its object or an
// ancestor; without one it is immovable, though its object may be moved, scaled and re-parented freely.
// Sizes are in the object's own space. The layer and the tag are the object's.
#pragma once

#include <memory>

#include "engine/physics/collision_mesh.h"
#include "engine/scene/component.h"

namespace Drevolt {

class RigidBody;
class ColliderProxy;

enum class ColliderRole {
    Solid,
    QueryOnly, ///< casts and overlaps find it, nothing bumps into it: hit boxes, seats. By far the cheapest to move.
    Barrier,   ///< stops bodies, wheels and characters, but no cast or overlap finds it: the map's edge
};

enum class CapsuleAxis { X, Y, Z };

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };

    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size{1};
    float radius = 0.5f;
    float height = 2; ///< of a capsule, both caps included
    CapsuleAxis axis = CapsuleAxis::Y;
    MeshForm form = MeshForm::Triangles;
    std::shared_ptr<const CollisionMesh> mesh;
    std::shared_ptr<const HeightGrid> grid;
};

class Collider : public Component {
public:
    ~Collider() override;

    const ColliderShape& Shape() const { return shape_; }
    ColliderRole Role() const { return role_; }
    Collider& SetRole(ColliderRole role);
    float Friction() const { return friction_; }
    Collider& SetFriction(float friction); ///< the frictions of two touching colliders are multiplied

    int Layer() const { return Self().Layer(); }
    bool HasTag(std::string_view tag) const { return Self().tag == tag; }
    RigidBody* Body() const;

protected:
    explicit Collider(ColliderShape shape);
    void SetShape(ColliderShape shape);

private:
    friend class ColliderProxy;
    friend class RigidBody;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void OnLayerChanged() override { Rebind(); }
    void OnAncestorsChanged() override { Rebind(); }
    void Rebind();

    ColliderShape shape_;
    ColliderRole role_ = ColliderRole::Solid;
    float friction_ = 0.8f;
    std::unique_ptr<ColliderProxy> proxy_; ///< exists while the collider runs
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3{1}, Vec3 center = {})
        : Collider({.kind = ColliderShape::Kind::Box, .center = center, .size = size}) {}
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {})
        : Collider({.kind = ColliderShape::Kind::Sphere, .center = center, .radius = radius}) {}
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider(float radius, float height, Vec3 center = {}, CapsuleAxis axis = CapsuleAxis::Y)
        : Collider({.kind = ColliderShape::Kind::Capsule,
                    .center = center,
                    .radius = radius,
                    .height = height,
                    .axis = axis}) {}

    void Resize(float height, Vec3 center);
};

/// A solid one that belongs to a body always takes the convex form. Without a mesh it touches nothing.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh = nullptr, MeshForm form = MeshForm::Triangles)
        : Collider({.kind = ColliderShape::Kind::Mesh, .form = form, .mesh = std::move(mesh)}) {}

    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    void SetForm(MeshForm form);
};

/// The grid's first point lies over the object's position. It is neither turned nor scaled, and joins no body.
class TerrainCollider final : public Collider {
public:
    explicit TerrainCollider(std::shared_ptr<const HeightGrid> grid)
        : Collider({.kind = ColliderShape::Kind::Terrain, .grid = std::move(grid)}) {}
};

} // namespace Drevolt
