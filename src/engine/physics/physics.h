// Questions to the physical world (casts and overlaps), what a contact reports, and which layers collide.
// Every query sees objects where they are now, however recently they were moved.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace Drevolt {

struct Ray {
    Vec3 origin;
    Vec3 direction; ///< of any length; a cast along zero hits nothing

    Vec3 At(float distance) const { return origin + Normalized(direction) * distance; }
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<RigidBody> body; ///< the body that the collider belongs to, if any
    Vec3 point;          ///< on the struck surface
    Vec3 normal;
    float distance = 0; ///< travelled by the ray, or by the centre of the cast shape
};

/// Two colliders have begun to touch. `OnContact` gets it on the collider's object and on its body's.
struct Contact {
    Ref<Collider> collider; ///< ours; null for a `CharacterCapsule`
    Ref<Collider> other;
    Ref<RigidBody> otherBody;
    Vec3 point;
    Vec3 normal;           ///< out of the other collider, towards ours
    Vec3 relativeVelocity; ///< the other's minus ours, just before they met
};

struct OrientedBox {
    Vec3 center;
    Vec3 halfSize;
    Quat rotation;
};

/// Three indices a triangle, in world space.
struct TriangleSoup {
    std::vector<Vec3> positions;
    std::vector<int> indices;
};

namespace Physics {

inline constexpr float kFar = 10000; ///< m; no cast reaches further

/// The nearest hit. A ray does not hit a collider that it starts in, nor the back of a triangle.
std::optional<RaycastHit> Raycast(const Ray& ray, float reach = kFar, LayerMask layers = kAllLayers);
std::optional<RaycastHit> CastLine(Vec3 from, Vec3 to, LayerMask layers = kAllLayers);
/// The nearest hit of a moving sphere, which passes through any collider that it starts in.
std::optional<RaycastHit> CastSphere(const Ray& ray, float radius, float reach = kFar, LayerMask layers = kAllLayers);
/// One hit for each collider in a moving box's way, nearest first; one that it starts in counts, at distance 0.
/// Returns how many of `hits` were filled.
int CastBox(const OrientedBox& box, Vec3 direction, float reach, std::span<RaycastHit> hits,
            LayerMask layers = kAllLayers);

/// The colliders that touch a shape. A triangle mesh is hollow: only its surface counts.
Refs<Collider> CollidersInSphere(Vec3 center, float radius, LayerMask layers = kAllLayers);
bool AnyInSphere(Vec3 center, float radius, LayerMask layers = kAllLayers);
/// Returns how many of `found` were filled.
int CollidersInBox(const OrientedBox& box, std::span<Ref<Collider>> found, LayerMask layers = kAllLayers);

/// Every layer collides with every other until told otherwise. Set these before the first scene is built.
void SetLayersCollide(int a, int b, bool collide);
/// Makes `layer` collide with exactly these, and every other layer agree.
void SetCollidingLayers(int layer, LayerMask others);
LayerMask CollidingLayers(int layer);

/// The surfaces of all solid colliders and barriers that belong to no body: what a navigation mesh is baked from.
TriangleSoup StaticTriangles(LayerMask layers = kAllLayers);

/// To the physics library's vector and back, for measuring what that costs.
Vec3 RoundTrip(Vec3 vector);

} // namespace Physics
} // namespace Drevolt
