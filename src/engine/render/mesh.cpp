/*
 * Works out a mesh's bounds and normals from its positions and indices, raising the revision each
 * time.
 */
#include "engine/render/mesh.h"

namespace Drevolt {

void Mesh::RecalculateBounds() {
    bounds = {};
    for (Vec3 position : positions)
        bounds.Include(position);
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Twice the triangle's area long, so large triangles count for more in the mean at a
        // shared vertex.
        const Vec3 weighted = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (std::uint32_t corner : {a, b, c})
            normals[corner] += weighted;
    }
    for (Vec3& normal : normals)
        normal = LengthSquared(normal) > 0 ? glm::normalize(normal) : kUp;
    MarkChanged();
}

} // namespace Drevolt
