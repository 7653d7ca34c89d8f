/*
 * Answers casts, overlap tests and layer questions through the `Simulation` service, and gathers
 * static geometry as triangles. Shape queries share one path: a `Probe` wraps a Bullet shape, its
 * swept box picks the candidate colliders, and a closer test on each candidate decides what is
 * kept. The layer setters edit a matrix held by the same service.
 */
#include "engine/physics/physics.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/backend/mesh_forms.h"
#include "engine/physics/backend/shape_tests.h"
#include "engine/physics/backend/simulation.h"

namespace Drevolt::Physics {
namespace {

constexpr float kMerelyTouching = -0.005f; ///< m; a sphere no deeper in a surface than this does not start in it
constexpr float kThinnestBox = 0.01f;      ///< m

// Negative half sizes are made positive and flat sides thickened: (1, 0, -2) becomes (1, 0.01, 2).
btBoxShape ShapeOf(const OrientedBox& box) {
    return btBoxShape(ToBullet(glm::max(glm::abs(box.halfSize), kThinnestBox)));
}

void VisitOverlaps(const Probe& probe, LayerMask layers, auto&& visit) {
    GetService<Simulation>().VisitColliders(probe.Along(kUp, 0), {layers}, [&](const ColliderProxy& target) {
        if (Overlaps(target, probe))
            visit(target.collider);
    });
}

// A part's indices count from its own first point, so they are shifted by the number of points
// already in the soup.
void Append(TriangleSoup& soup, const TriangleSoup& part, const btTransform& pose, Vec3 scale) {
    const int base = int(soup.positions.size());
    for (Vec3 position : part.positions)
        soup.positions.push_back(FromBullet(pose * ToBullet(position * scale)));
    // A scale such as (-1, 1, 1) mirrors the part, which would turn its triangles inside out.
    // Swapping the second and third corners restores the winding; two negative factors cancel out
    // and need no swap.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3)
        for (int corner : {0, mirrored ? 2 : 1, mirrored ? 1 : 2})
            soup.indices.push_back(base + part.indices[i + corner]);
}

// Points of the last row and column start no cell but are stored all the same, so that a point's
// index stays x + z * columns. With 3 columns the first cell gives 0, 3, 1 and 1, 3, 4, which
// share the diagonal from 1 to 3.
TriangleSoup TrianglesOf(const HeightGrid& grid) {
    TriangleSoup soup;
    for (int z = 0; z < grid.rows; ++z) {
        for (int x = 0; x < grid.columns; ++x) {
            soup.positions.emplace_back(float(x) * grid.spacing, grid.At(x, z), float(z) * grid.spacing);
            const int here = x + z * grid.columns, north = here + grid.columns;
            if (x + 1 < grid.columns && z + 1 < grid.rows)
                soup.indices.insert(soup.indices.end(), {here, north, here + 1, here + 1, north, north + 1});
        }
    }
    return soup;
}

// Takes the furthest point of the shape in each probe direction and lays a hull around them, so a
// round shape comes out faceted.
TriangleSoup TrianglesOf(const btConvexShape& shape) {
    std::vector<Vec3> points;
    for (Vec3 direction : ProbeDirections())
        points.push_back(FromBullet(shape.localGetSupportingVertex(ToBullet(direction))));
    return CollisionMesh::Hull(points).triangles;
}

// Terrain is placed by its position alone, without rotation or scale. The default case casts
// unchecked, so a new form that is not convex needs a case of its own.
void Append(TriangleSoup& soup, const ColliderProxy& proxy) {
    using Form = ColliderProxy::Form;
    const ColliderShape& source = proxy.collider.Shape();
    switch (proxy.form) {
    case Form::Terrain:
        return Append(soup, TrianglesOf(*source.grid), ToBullet(proxy.collider.Position(), Quat{}), Vec3{1});
    case Form::Triangles: return Append(soup, source.mesh->GetTree().triangles, proxy.pose, proxy.scale);
    case Form::Hull: return Append(soup, source.mesh->GetHull().triangles, proxy.pose, proxy.scale);
    default: return Append(soup, TrianglesOf(static_cast<btConvexShape&>(*proxy.shape)), proxy.pose, Vec3{1});
    }
}

} // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float reach, LayerMask layers) {
    return GetService<Simulation>().Raycast(ray, reach, {layers});
}

std::optional<RaycastHit> CastLine(Vec3 from, Vec3 to, LayerMask layers) {
    return Raycast({from, to - from}, Distance(from, to), layers);
}

std::optional<RaycastHit> CastSphere(const Ray& ray, float radius, float reach, LayerMask layers) {
    const btSphereShape sphere(radius);
    const Probe probe{sphere, ray.origin};
    SweptBox path = probe.Along(Normalized(ray.direction), std::min(reach, kFar));
    std::optional<RaycastHit> nearest;
    // Each accepted hit shortens the path, so later sweeps look only for something nearer and the
    // last hit stored is the nearest. A collider that the sphere starts in must not shorten it, or
    // it would hide those behind.
    GetService<Simulation>().VisitColliders(path, {layers}, [&](const ColliderProxy& target) {
        const auto hit = Sweep(target, probe, path.direction, path.reach);
        if (hit && !Overlaps(target, probe, kMerelyTouching)) {
            nearest = HitOn(target, *hit);
            path.reach = hit->distance;
        }
    });
    return nearest;
}

int CastBox(const OrientedBox& box, Vec3 direction, float reach, std::span<RaycastHit> hits, LayerMask layers) {
    const btBoxShape shape = ShapeOf(box);
    const Probe probe{shape, box.center, box.rotation};
    const SweptBox path = probe.Along(Normalized(direction), std::min(reach, kFar));
    std::size_t count = 0;
    GetService<Simulation>().VisitColliders(path, {layers}, [&](const ColliderProxy& target) {
        auto hit = Closest(target, probe);
        if (hit)
            hit->distance = 0;
        else if (!(hit = Sweep(target, probe, path.direction, path.reach)))
            return;
        // Keeps `hits` sorted while it fills. With room for 2 and distances 1 and 3 held, a hit at
        // 2 takes index 1 and pushes 3 out, while one at 4 lands at the end and is dropped. An
        // empty span drops everything.
        const auto place = std::ranges::upper_bound(hits.first(count), hit->distance, {}, &RaycastHit::distance);
        if (place == hits.end())
            return;
        count = std::min(count + 1, hits.size());
        std::shift_right(place, hits.first(count).end(), 1);
        *place = HitOn(target, *hit);
    });
    return int(count);
}

Refs<Collider> CollidersInSphere(Vec3 center, float radius, LayerMask layers) {
    Refs<Collider> found;
    VisitOverlaps({btSphereShape(radius), center}, layers, [&](Collider& collider) { found.push_back(collider); });
    return found;
}

bool AnyInSphere(Vec3 center, float radius, LayerMask layers) {
    return !CollidersInSphere(center, radius, layers).empty();
}

// Once `found` is full, further colliders are dropped in the order of the visit, not by distance.
int CollidersInBox(const OrientedBox& box, std::span<Ref<Collider>> found, LayerMask layers) {
    std::size_t count = 0;
    VisitOverlaps({ShapeOf(box), box.center, box.rotation}, layers, [&](Collider& collider) {
        if (count < found.size())
            found[count++] = collider;
    });
    return int(count);
}

// Writes both rows, so that the matrix stays symmetric and either layer gives the same answer.
void SetLayersCollide(int a, int b, bool collide) {
    auto& matrix = GetService<Simulation>().collidingLayers;
    for (auto [row, column] : {std::pair{a, b}, {b, a}})
        matrix.at(row) = collide ? matrix.at(row) | MaskOf(column) : matrix.at(row) & ~MaskOf(column);
}

void SetCollidingLayers(int layer, LayerMask others) {
    for (int other = 0; other < 32; ++other)
        SetLayersCollide(layer, other, others & MaskOf(other));
}

LayerMask CollidingLayers(int layer) { return GetService<Simulation>().collidingLayers.at(layer); }

// Colliders are bound before their proxies are read, and each pose is refreshed just before it
// places the triangles.
TriangleSoup StaticTriangles(LayerMask layers) {
    GetService<Simulation>().BindColliders();
    TriangleSoup soup;
    for (const Collider* collider : FindAll<Collider>()) {
        ColliderProxy* proxy = ColliderProxy::Of(*collider);
        if (!proxy || !proxy->shape || proxy->body || proxy->role == ColliderRole::QueryOnly ||
            !(layers & MaskOf(proxy->layer)))
            continue;
        proxy->RefreshPose();
        Append(soup, *proxy);
    }
    return soup;
}

Vec3 RoundTrip(Vec3 vector) { return FromBullet(ToBullet(vector)); }

} // namespace Drevolt::Physics
