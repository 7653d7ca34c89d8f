/*
 * Turns a mesh into two forms for collisions, a triangle tree and a convex hull, and reads heights
 * from a grid. The mesh's triangles are copied at construction; each form is made from that copy
 * once, at the first call for it, and kept. The hull uses only the outermost points along a fixed
 * set of directions.
 */
#include "engine/physics/collision_mesh.h"

#include <mutex>
#include <optional>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/backend/bullet_math.h"
#include "engine/physics/backend/mesh_forms.h"

namespace Drevolt {
namespace {

/// Bounds the size of a hull, and the time it takes, whatever the size of the mesh.
std::vector<Vec3> OutermostPoints(const std::vector<Vec3>& points) {
    std::vector<Vec3> outermost;
    for (Vec3 direction : ProbeDirections()) {
        const Vec3 best = std::ranges::max(points, {}, [&](Vec3 point) { return Dot(point, direction); });
        if (std::ranges::find(outermost, best) == outermost.end())
            outermost.push_back(best);
    }
    return outermost;
}

} // namespace

const std::vector<Vec3>& ProbeDirections() {
    // Grid points with three even coordinates are left out: (2, 2, 0) points the same way as (1,
    // 1, 0), and zero has no direction. That leaves 125 - 27 = 98.
    static const std::vector<Vec3> directions = [] {
        std::vector<Vec3> all;
        for (int x = -2; x <= 2; ++x)
            for (int y = -2; y <= 2; ++y)
                for (int z = -2; z <= 2; ++z)
                    if (x % 2 || y % 2 || z % 2)
                        all.push_back(Normalized(Vec3(x, y, z)));
        return all;
    }();
    return directions;
}

// Bullet reads the triangles through pointers into `source`, so its arrays must outlive the tree
// and not be resized. There must be at least one position.
CollisionMesh::Tree::Tree(TriangleSoup& source)
    : triangles(source), view(int(source.indices.size() / 3), source.indices.data(), 3 * sizeof(int),
                              int(source.positions.size()), &source.positions[0].x, sizeof(Vec3)),
      shape(&view, true) {}

CollisionMesh::Hull::Hull(std::span<const Vec3> points) {
    btConvexHullComputer computer;
    computer.compute(&points[0].x, sizeof(Vec3), int(points.size()), 0, 0);
    auto& [corners, indices] = triangles;
    // Takes the caller's own points, not the coordinates that the computer worked out.
    for (int i = 0; i < computer.vertices.size(); ++i)
        corners.push_back(points[computer.original_vertex_index[i]]);

    for (int face = 0; face < computer.faces.size(); ++face) {
        const auto* edge = &computer.edges[computer.faces[face]];
        const int first = edge->getSourceVertex();
        Vec3 area;
        // Cuts the face into a fan about its first corner: a, b, c, d gives (a, b, c) and (a, c,
        // d).
        for (edge = edge->getNextEdgeOfFace(); edge->getTargetVertex() != first; edge = edge->getNextEdgeOfFace()) {
            const int second = edge->getSourceVertex(), third = edge->getTargetVertex();
            indices.insert(indices.end(), {first, second, third});
            area += Cross(corners[second] - corners[first], corners[third] - corners[first]);
        }
        // A face without area keeps its triangles but has no normal to make a plane of.
        if (area == Vec3{})
            continue;
        // The furthest corner sets the distance, so that a sliver's inexact normal never cuts into the hull.
        const Vec3 normal = glm::normalize(area);
        const Vec3 furthest = std::ranges::max(corners, {}, [&](Vec3 corner) { return Dot(corner, normal); });
        planes.emplace_back(normal, Dot(normal, furthest));
    }
}

struct CollisionMesh::Forms {
    TriangleSoup triangles;
    std::once_flag treeBuilt, hullBuilt;
    std::optional<Tree> tree;
    Hull hull;
};

CollisionMesh::CollisionMesh(const Mesh& mesh) : forms_(std::make_unique<Forms>()) {
    forms_->triangles = {mesh.positions, {mesh.indices.begin(), mesh.indices.end()}};
}

CollisionMesh::~CollisionMesh() = default;

std::shared_ptr<const CollisionMesh> CollisionMesh::Build(const Mesh& mesh, MeshForm prepared) {
    if (mesh.indices.size() < 3)
        return nullptr;
    auto built = std::make_shared<CollisionMesh>(mesh);
    if (prepared == MeshForm::Triangles)
        built->GetTree();
    else
        built->GetHull();
    return built;
}

CollisionMesh::Tree& CollisionMesh::GetTree() const {
    // Several threads may ask at the same time: one builds, the others wait for it.
    std::call_once(forms_->treeBuilt, [this] { forms_->tree.emplace(forms_->triangles); });
    return *forms_->tree;
}

const CollisionMesh::Hull& CollisionMesh::GetHull() const {
    std::call_once(forms_->hullBuilt, [this] { forms_->hull = Hull(OutermostPoints(forms_->triangles.positions)); });
    return forms_->hull;
}

float HeightGrid::HeightAt(float x, float z) const {
    const float column = Clamp(x / spacing, 0, float(columns - 1)), row = Clamp(z / spacing, 0, float(rows - 1));
    // On the far edge the last cell is used with a share of 1, so `i + 1` and `j + 1` stay in the
    // grid. This takes at least two columns and two rows.
    const int i = std::min(int(column), columns - 2), j = std::min(int(row), rows - 2);
    const float u = column - float(i), v = row - float(j);
    const float east = At(i + 1, j), north = At(i, j + 1);
    // Each cell is two triangles, split along the line from `east` to `north`. With u and v both
    // 0.75 the far corner counts for 0.5 and the other two for 0.25 each.
    if (u + v <= 1)
        return At(i, j) * (1 - u - v) + east * u + north * v;
    return At(i + 1, j + 1) * (u + v - 1) + east * (1 - v) + north * (1 - u);
}

} // namespace Drevolt
