// Sweeps and overlaps, all built on the distance between two convex shapes.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/backend/shape_tests.h"

namespace Drevolt {
namespace {

constexpr float kArrived = 1e-3f;      ///< m
constexpr float kLeastClosing = 2e-3f; ///< a cosine; a shallower approach runs alongside
// After this many advances the place reached counts as the hit, so that a slow approach still
// ends.
constexpr int kMostAdvances = 24;

// Only borrows its shape and pose, which may be locals of the code that makes it, so a visitor
// must not keep it after the call.
struct Piece {
    const btConvexShape& shape;
    const btTransform& pose;
};

template <class Visitor> struct TriangleVisitor final : btTriangleCallback {
    TriangleVisitor(const btTransform& meshPose, const btVector3& from, const btVector3& to, Visitor& visitor)
        : pose(meshPose), low(from), high(to), visit(visitor) {}

    void processTriangle(btVector3* corners, int, int) override {
        // The mesh's tree may hand over triangles whose own bounds miss the region, and this test
        // is far cheaper than a distance search.
        if (!TestTriangleAgainstAabb2(corners, low, high))
            return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // Bullet's default margin would thicken the triangle, and the probe would seem nearer to
        // it than it is.
        triangle.setMargin(0);
        visit(Piece{triangle, pose});
    }

    const btTransform& pose;
    btVector3 low, high;
    Visitor& visit;
};

/// Visits the convex pieces of a collider that may reach into a region of the world.
void VisitPieces(const ColliderProxy& target, const Bounds& region, auto&& visit) {
    if (target.shape->isConvex() && target.form != ColliderProxy::Form::Box)
        return visit(Piece{static_cast<btConvexShape&>(*target.shape), target.pose});

    btVector3 low, high;
    // The region in the target's own space. Turning a box can only enlarge its bounds, so nothing
    // near is lost.
    btTransformAabb(ToBullet(region.min), ToBullet(region.max), kArrived, target.pose.inverse(), low, high);
    if (target.shape->isConcave()) {
        TriangleVisitor triangles(target.pose, low, high, visit);
        return static_cast<btConcaveShape&>(*target.shape).processAllTriangles(&triangles, low, high);
    }
    // Only the nearby part of a box: in single precision, the distance to one that is a whole floor is centimetres out.
    constexpr float kNearby = 2;
    const Vec3 half = FromBullet(static_cast<btBoxShape&>(*target.shape).getHalfExtentsWithMargin());
    // A floor with a half width of 50 m and a region from 10 to 11 m gives a part from 8 to 13 m:
    // half width 2.5, centre 10.5. The cut faces stay 2 m outside the region.
    const Bounds part{glm::max(-half, FromBullet(low) - kNearby), glm::min(half, FromBullet(high) + kNearby)};
    // Nothing is left along some axis, so the box lies out of reach.
    if (glm::any(glm::lessThanEqual(part.max, part.min)))
        return;
    btBoxShape box(ToBullet(part.Size() / 2.0f));
    box.setMargin(0);
    visit(Piece{box, btTransform(target.pose.getBasis(), target.pose * ToBullet(part.Center()))});
}

// The normal points from the piece to the probe and the distance is negative when they overlap;
// the penetration solver covers that case, which the plain distance search cannot.
std::optional<SurfacePoint> Measure(const Piece& piece, const Probe& probe, Vec3 shift = {}) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ToBullet(probe.position + shift, probe.rotation);
    input.m_transformB = piece.pose;
    btPointCollector result;
    btGjkPairDetector(&probe.shape, &piece.shape, &simplex, &penetration).getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult)
        return {};
    return SurfacePoint{FromBullet(result.m_pointInWorld), FromBullet(result.m_normalOnBInWorld), result.m_distance};
}

/// Advances to the plane that separates the two, again and again: it never overshoots.
std::optional<SurfacePoint> Advance(const Piece& piece, const Probe& probe, Vec3 direction, float reach, float gap) {
    float travelled = 0;
    for (int advance = 0; travelled <= reach; ++advance) {
        auto nearest = Measure(piece, probe, direction * travelled);
        // The share of each metre travelled that closes the gap. A missing result, a retreat or a
        // graze ends the sweep without a hit, even if the two overlap at the start, so a probe can
        // always move out of a surface.
        const float closing = nearest ? -Dot(nearest->normal, direction) : 0;
        if (closing < kLeastClosing)
            break;
        // With 1 m of room and a closing of 0.5, the next advance is (1 - 0.0005) / 0.5 = 1.999 m.
        // Room is at least `kArrived` by then, so every advance goes forward.
        const float room = nearest->distance - gap;
        if (room < kArrived || advance == kMostAdvances) {
            // Point and normal stay those of the last measurement; only the distance changes its
            // meaning, from the gap to the way travelled.
            nearest->distance = travelled;
            return nearest;
        }
        // Stops a hair short, since the distance between shapes that just touch is the hardest to measure.
        travelled += (room - kArrived / 2) / closing;
    }
    return {};
}

} // namespace

Bounds Probe::WorldBounds() const {
    btVector3 low, high;
    shape.getAabb(ToBullet(position, rotation), low, high);
    return {FromBullet(low), FromBullet(high)};
}

SweptBox Probe::Along(Vec3 direction, float reach, float gap) const {
    return {position, WorldBounds().Size() / 2.0f + gap, direction, reach};
}

std::optional<SurfacePoint> Sweep(const ColliderProxy& target, const Probe& probe, Vec3 direction, float reach,
                                  float gap) {
    Bounds region = Grown(probe.WorldBounds(), Vec3{gap});
    // Covers the probe at both ends of its way, and thus everywhere between.
    region.Include(Bounds{region.min + direction * reach, region.max + direction * reach});
    std::optional<SurfacePoint> first;
    VisitPieces(target, region, [&](const Piece& piece) {
        // The best hit so far becomes the reach, so later pieces give up as soon as they cannot
        // come first.
        const auto hit = Advance(piece, probe, direction, first ? first->distance : reach, gap);
        // Of two met at once, the one faced more squarely: the face rather than its neighbour's edge.
        if (hit && (!first || hit->distance < first->distance - kArrived ||
                    Dot(hit->normal, direction) < Dot(first->normal, direction)))
            first = hit;
    });
    return first;
}

std::optional<SurfacePoint> Closest(const ColliderProxy& target, const Probe& probe, float within) {
    std::optional<SurfacePoint> closest;
    // A negative `within` asks for a minimum depth; it must not shrink the region, or pieces that
    // are touched would be skipped.
    VisitPieces(target, Grown(probe.WorldBounds(), Vec3{std::max(within, 0.0f)}), [&](const Piece& piece) {
        if (const auto point = Measure(piece, probe); point && point->distance < (closest ? closest->distance : within))
            closest = point;
    });
    return closest;
}

bool Overlaps(const ColliderProxy& target, const Probe& probe, float within) {
    bool found = false;
    VisitPieces(target, Grown(probe.WorldBounds(), Vec3{std::max(within, 0.0f)}), [&](const Piece& piece) {
        // The walk over the triangles cannot be broken off, so the remaining ones are passed over
        // without measuring.
        if (found)
            return;
        const auto point = Measure(piece, probe);
        found = point && point->distance < within;
    });
    return found;
}

} // namespace Drevolt
