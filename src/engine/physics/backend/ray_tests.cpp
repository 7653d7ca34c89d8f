// Rays are solved in closed form: Bullet's iterative test is slower, and inexact on large shapes.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/backend/mesh_forms.h"
#include "engine/physics/backend/shape_tests.h"

namespace Drevolt {
namespace {

/// In a shape's own space, where the direction may be stretched by the shape's scale.
struct LocalRay {
    Vec3 origin;
    // Since the stretch is in here, distances along the ray stay the same as in the world.
    Vec3 direction;
    float reach;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct LocalHit {
    float distance;
    Vec3 normal; ///< of any length
};

// Clips the ray against each plane: the last entry must come before the first exit. For a box of
// half size 1 and a ray from x = -5 along +x, it enters at 4 and leaves at 6. A ray that starts
// inside has no entry at zero or later, so it hits nothing.
std::optional<LocalHit> HitPlanes(const LocalRay& ray, std::span<const Vec4> planes) {
    LocalHit enter{-1, {}};
    float leave = ray.reach;
    for (Vec4 plane : planes) {
        const float above = Dot(Vec3(plane), ray.origin) - plane.w, closing = -Dot(Vec3(plane), ray.direction);
        if (closing > 0 && above / closing > enter.distance)
            enter = {above / closing, plane};
        else if (closing < 0)
            leave = std::min(leave, above / closing);
        else if (closing == 0 && above > 0)
            return {};
    }
    return enter.distance >= 0 && enter.distance <= leave ? std::optional(enter) : std::nullopt;
}

std::optional<LocalHit> HitBox(const LocalRay& ray, Vec3 half) {
    const Vec4 planes[] = {{1, 0, 0, half.x},  {-1, 0, 0, half.x}, {0, 1, 0, half.y},
                           {0, -1, 0, half.y}, {0, 0, 1, half.z},  {0, 0, -1, half.z}};
    return HitPlanes(ray, planes);
}

/// How far along `direction` a point at `offset` comes within `radius` of the origin; negative for never.
/// Works from the nearest approach, which keeps a head's radius exact at a sniper's range.
float DistanceToRadius(Vec3 offset, Vec3 direction, float radius) {
    // A ray straight along a capsule's spine has no sideways motion and so never enters its side;
    // the caps decide.
    const float speedSquared = LengthSquared(direction);
    if (speedSquared < kTinyLength * kTinyLength)
        return -1;
    const float nearest = -Dot(offset, direction) / speedSquared;
    // With an offset of (-10, 3, 0), direction +x and radius 5, the nearest approach is at 10, the
    // room is 25 - 9 = 16, and the result is 10 - 4 = 6. A circle behind or around the start gives
    // a negative value.
    const float room = radius * radius - LengthSquared(offset + direction * nearest);
    return room < 0 ? -1 : nearest - std::sqrt(room / speedSquared);
}

std::optional<LocalHit> HitCapsule(const LocalRay& ray, float radius, float halfLength) {
    const auto fromSpine = [&](Vec3 point) { return point - kUp * Clamp(point.y, -halfLength, halfLength); };
    // As with the planes, a ray from inside hits nothing.
    if (Length(fromSpine(ray.origin)) < radius)
        return {};
    // Seen from above the side is a circle, which makes this an endless cylinder.
    float distance = DistanceToRadius(Flat(ray.origin), Flat(ray.direction), radius);
    // Beyond the ends of the straight part the ray can only come in through a cap. If it misses
    // both, the infinite distance fails the test of reach below.
    if (distance < 0 || std::abs(ray.At(distance).y) > halfLength) {
        distance = INFINITY;
        for (float cap : {halfLength, -halfLength})
            if (const float toCap = DistanceToRadius(ray.origin - kUp * cap, ray.direction, radius); toCap >= 0)
                distance = std::min(distance, toCap);
    }
    if (distance > ray.reach)
        return {};
    // The vector from the spine to the surface points along the normal, and its length is the
    // radius.
    return LocalHit{distance, fromSpine(ray.At(distance))};
}

class NearestFrontFace final : public btTriangleRaycastCallback {
public:
    explicit NearestFrontFace(const LocalRay& ray)
        : btTriangleRaycastCallback(ToBullet(ray.origin), ToBullet(ray.At(ray.reach)), kF_FilterBackfaces),
          reach_(ray.reach) {}

    // The returned fraction becomes the new limit of Bullet's search, so later calls are for
    // nearer faces and the last one stored is the nearest.
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = LocalHit{fraction * reach_, FromBullet(normal)};
        return fraction;
    }

    std::optional<LocalHit> hit;

private:
    float reach_;
};

std::optional<LocalHit> HitMesh(const ColliderProxy& target, const LocalRay& ray) {
    const CollisionMesh& mesh = *target.collider.Shape().mesh;
    // Undoes the scale for both vectors but not for the reach. At scale 2, a start at 10 becomes 5
    // and the direction 0.5, so a face at 1 is met after (5 - 1) / 0.5 = 8, just as in the world.
    // No component of the scale may be zero.
    const LocalRay unscaled{ray.origin / target.scale, ray.direction / target.scale, ray.reach};
    NearestFrontFace faces(unscaled);
    if (target.form == ColliderProxy::Form::Hull)
        faces.hit = HitPlanes(unscaled, mesh.GetHull().planes);
    else
        mesh.GetTree().shape.performRaycast(&faces, faces.m_from, faces.m_to);
    if (faces.hit)
        faces.hit->normal = glm::normalize(faces.hit->normal / target.scale);
    return faces.hit;
}

std::optional<LocalHit> HitTerrain(const btHeightfieldTerrainShape& terrain, const LocalRay& ray) {
    NearestFrontFace faces(ray);
    // Applies to rays that cross less than one cell sideways, so the box below holds few triangles
    // and testing them all is cheap.
    if (Length(Flat(ray.direction)) * ray.reach < terrain.getLocalScaling().x()) {
        // Bullet's walk over the grid can miss a steep ray that runs along a cell's edge.
        btVector3 low = faces.m_from, high = faces.m_from;
        // The corners of the ray's bounding box; both must start from an end of the ray.
        low.setMin(faces.m_to);
        high.setMax(faces.m_to);
        terrain.processAllTriangles(&faces, low, high);
    } else {
        terrain.performRaycast(&faces, faces.m_from, faces.m_to);
    }
    return faces.hit;
}

std::optional<LocalHit> HitShape(const ColliderProxy& target, const LocalRay& ray) {
    using Form = ColliderProxy::Form;
    switch (target.form) {
    case Form::Box: return HitBox(ray, FromBullet(static_cast<btBoxShape&>(*target.shape).getHalfExtentsWithMargin()));
    // A sphere is a capsule whose spine has no length.
    case Form::Sphere: return HitCapsule(ray, static_cast<btSphereShape&>(*target.shape).getRadius(), 0);
    case Form::Capsule: {
        const auto& capsule = static_cast<btCapsuleShape&>(*target.shape);
        return HitCapsule(ray, capsule.getRadius(), capsule.getHalfHeight());
    }
    case Form::Terrain: return HitTerrain(static_cast<btHeightfieldTerrainShape&>(*target.shape), ray);
    default: return HitMesh(target, ray);
    }
}

} // namespace

std::optional<SurfacePoint> IntersectRay(const ColliderProxy& target, Vec3 origin, Vec3 direction, float reach) {
    // The pose only turns and moves, so a distance found in local space holds in the world as
    // well. The scale is dealt with in `HitMesh`.
    const btMatrix3x3& basis = target.pose.getBasis();
    const Vec3 localOrigin = FromBullet(target.pose.invXform(ToBullet(origin)));
    // A needlessly long segment costs both precision and steps over the terrain's grid.
    reach = std::min(reach, Distance(origin, target.bounds.Center()) + Length(target.bounds.Size()));
    // A vector times the matrix applies its transpose, which for a rotation is the inverse.
    const auto hit = HitShape(target, {localOrigin, FromBullet(ToBullet(direction) * basis), reach});
    if (!hit)
        return {};
    // The point is taken from the world ray, and the normal gets its unit length only here, since
    // the tests return it at any length.
    return SurfacePoint{origin + direction * hit->distance, Normalized(FromBullet(basis * ToBullet(hit->normal))),
                        hit->distance};
}

} // namespace Drevolt
