// The shapes that are too big to copy: triangle meshes and terrain. Neither changes once made, so any number of
// colliders can share one.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace Drevolt {

enum class MeshForm {
    Triangles, ///< exact and hollow; for things that stand still
    Convex,    ///< a simplified hull around the points
};

class CollisionMesh {
public:
    /// Safe on any thread. `prepared` is worked out now; the other form is, should a collider ever ask for it.
    /// Null for a mesh without triangles.
    static std::shared_ptr<const CollisionMesh> Build(const Mesh& mesh, MeshForm prepared = MeshForm::Triangles);

    explicit CollisionMesh(const Mesh& mesh);
    ~CollisionMesh();

    struct Tree;
    struct Hull;
    Tree& GetTree() const;
    const Hull& GetHull() const;

private:
    struct Forms;
    std::unique_ptr<Forms> forms_;
};

/// Heights on a square grid that runs from the origin along +x and +z. Each cell is two triangles, split along the
/// diagonal from (x + 1, z) to (x, z + 1); draw it the same way.
struct HeightGrid {
    int columns = 0;            ///< points along x, 2 or more
    int rows = 0;               ///< points along z, 2 or more
    float spacing = 1;          ///< m
    std::vector<float> heights; ///< at x + z * columns

    float At(int x, int z) const { return heights[x + z * columns]; }
    bool Covers(float x, float z) const {
        return x >= 0 && z >= 0 && x <= float(columns - 1) * spacing && z <= float(rows - 1) * spacing;
    }
    /// The surface at a point given in metres; beyond the edge, that of the nearest edge.
    float HeightAt(float x, float z) const;
};

} // namespace Drevolt
