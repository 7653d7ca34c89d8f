// Triangles in main memory. A mesh can be filled on any thread; the renderer uploads it when it is first drawn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace Drevolt {

struct GpuMesh;

/// A triangle's front is the side that cross(b - a, c - a) points to. Every list but `positions` and `indices` may be
/// empty; otherwise it has one entry for each position.
struct Mesh {
    struct Skin {
        std::array<std::uint8_t, 2> bones{};
        float secondWeight = 0; ///< share of `bones[1]`
    };

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<PackedColor> colors;
    std::vector<Vec2> uvs;
    std::vector<Skin> skin;
    std::vector<std::uint32_t> indices;
    std::vector<Mat4> bindPoses; ///< for each bone: mesh space to the bone's space at rest
    Bounds bounds;
    bool dynamic = false; ///< changes often

    void RecalculateBounds() {
        bounds = {};
        for (Vec3 position : positions)
            bounds.Include(position);
    }
    /// Call after changing a mesh that may have been drawn.
    void MarkChanged() { ++revision; }

    std::uint32_t revision = 0;
    mutable std::shared_ptr<GpuMesh> gpu; ///< the renderer's
};

} // namespace Drevolt
