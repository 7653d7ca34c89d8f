/*
 * Holds a collider's description and keeps its proxy in step with it. The proxy lives from
 * enabling to disabling; a new shape, role or friction invalidates it, while a plain move is only
 * noted. Without a proxy the setters just store their values, and the next proxy is made from the
 * collider as it then stands.
 */
#include "engine/physics/collider.h"

#include "engine/physics/backend/collider_proxy.h"

namespace Drevolt {

Collider::Collider(ColliderShape shape) : shape_(std::move(shape)) { WakeEarly(); }

Collider::~Collider() = default;

void Collider::Rebind() {
    if (proxy_)
        proxy_->Invalidate();
}

void Collider::SetShape(ColliderShape shape) {
    Rebind();
    shape_ = std::move(shape);
}

Collider& Collider::SetRole(ColliderRole role) {
    Rebind();
    role_ = role;
    return *this;
}

Collider& Collider::SetFriction(float friction) {
    Rebind();
    friction_ = friction;
    return *this;
}

RigidBody* Collider::Body() const {
    if (shape_.kind == ColliderShape::Kind::Terrain)
        return nullptr;
    // Starts at the collider's own object and passes over bodies that are not running.
    for (const Object* object = &Self(); object; object = object->Parent())
        if (auto* body = object->Get<RigidBody>(); body && body->IsRunning())
            return body;
    return nullptr;
}

void Collider::OnCreate() { WatchMoves(); }

void Collider::OnEnable() { proxy_ = std::make_unique<ColliderProxy>(*this); }

void Collider::OnDisable() { proxy_.reset(); }

void Collider::OnMoved() {
    if (proxy_)
        proxy_->NoteMoved();
}

void CapsuleCollider::Resize(float height, Vec3 center) {
    ColliderShape resized = Shape();
    resized.height = height;
    resized.center = center;
    SetShape(std::move(resized));
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    // Starts from a fresh shape, so only the form is carried over.
    SetShape({.kind = ColliderShape::Kind::Mesh, .form = Shape().form, .mesh = std::move(mesh)});
}

void MeshCollider::SetForm(MeshForm form) {
    SetShape({.kind = ColliderShape::Kind::Mesh, .form = form, .mesh = Shape().mesh});
}

} // namespace Drevolt
