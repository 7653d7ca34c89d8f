// Triangles in main memory. A mesh can be filled on any thread; the renderer uploads it when it is first drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/gpu_slot.h"

namespace Drevolt {

struct GpuMesh;

/// A triangle's front is the side that cross(b - a, c - a) points to. Every list but `positions` and `indices` may be
/// empty; otherwise it has one entry for each position.
struct Mesh {
    static constexpr int kMaxBones = 48;

    struct Skin {
        std::array<std::uint8_t, 2> bones{};
        float secondWeight = 0; ///< share of `bones[1]`
    };

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<PackedColor> colors;
    std::vector<Vec2> uvs;
    std::vector<float> glows;        ///< 0..1: how much a vertex shines by itself, as a lit window does
    std::vector<std::uint8_t> tints; ///< 1..3: which of the material's `tints` multiplies the colour; 0 for none
    std::vector<Skin> skin;
    std::vector<std::uint32_t> indices;
    /// Where in `indices` the renderer's second, third... material takes over.
    std::vector<std::uint32_t> materialStarts;
    std::vector<Mat4> bindPoses; ///< for each bone: mesh space to the bone's space at rest
    Bounds bounds;
    bool dynamic = false; ///< changes often

    /// Call it once the positions are in: a mesh without bounds is not drawn.
    void RecalculateBounds();
    /// Each vertex gets the mean normal of its triangles.
    void RecalculateNormals();
    /// Call after changing a mesh that may have been drawn. The two above call it too.
    void MarkChanged() { ++revision; }

    std::uint32_t revision = 0;
    GpuSlot<GpuMesh> gpu;
};

} // namespace Drevolt
