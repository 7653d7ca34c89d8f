/*
 * Paints the flat looks into a grid of four by two cells and builds the small solids. For each
 * place in the texture PaintLookAtlas finds the cell and the point within it, and Paint gives that
 * point a brightness and alpha. AtlasCell must use the same grid and share of a cell to find the
 * picture again. The order of `Look` ties it together: the first eight values are cells, the rest
 * index the solids.
 */
#include "engine/render/effects/looks.h"

#include "engine/render/models/model_builder.h"

namespace Drevolt {
namespace {

constexpr Int2 kCells{4, 2};
constexpr int kCellPixels = 128;
constexpr float kUsedShare = 0.94f; ///< of a cell; the rest keeps neighbours out of small mipmaps

// Also runs downwards: Fade(1, 0, radius) is 1 in the middle and 0 at the rim.
float Fade(float from, float to, float value) { return SmoothStep(InverseLerp(from, to, value)); }
Color Grey(float brightness, float alpha) { return {brightness, brightness, brightness, alpha}; }

/// A cluster of round lobes, each a little darker towards its rim.
Color Puff(Vec2 p) {
    static constexpr std::array<Vec3, 7> kLobes{{{0, 0, 0.66f},
                                                 {0.46f, 0.2f, 0.48f},
                                                 {0.02f, 0.54f, 0.44f},
                                                 {-0.48f, 0.26f, 0.43f},
                                                 {-0.44f, -0.3f, 0.45f},
                                                 {0.04f, -0.56f, 0.41f},
                                                 {0.5f, -0.32f, 0.38f}}};
    // How deep the point lies inside the lobe that covers it best, z being a lobe's radius.
    // Starting from 0 leaves points outside them all transparent.
    float depth = 0;
    for (Vec3 lobe : kLobes)
        depth = std::max(depth, lobe.z - Distance(p, Vec2(lobe)));
    const float wisps = Noise(p.x * 3 + 9, p.y * 3 + 4);
    return Grey(0.8f + 0.12f * Fade(0, 0.45f, depth) + 0.08f * wisps, Fade(0, 0.16f + 0.2f * wisps, depth));
}

Color Flame(Vec2 p) {
    const float height = (p.y + 1) / 2;
    // Nothing at the foot and the tip, widest at a third of the height. In the margin p.y passes
    // -1, and the first max keeps the root from a negative number.
    const float width = 2.4f * std::sqrt(std::max(height, 0.0f)) * std::max(1 - height, 0.0f);
    const float off = std::abs(p.x - 0.16f * height * std::sin(height * 8));
    return Grey(1, Fade(0, 0.45f, width - off));
}

Color Flash(Vec2 p) {
    const float angle = std::atan2(p.y, p.x);
    // The sine is zero at seven angles around the circle, which gives seven spikes, and it meets
    // itself without a seam at the back.
    const float spike = std::pow(1 - std::abs(std::sin(angle * 3.5f)), 1.6f);
    const float reach = 0.42f + spike * (0.42f + 0.16f * std::sin(angle * 3 + 1));
    return Grey(1, Fade(reach, reach * 0.35f, Length(p)));
}

Color Paint(Look look, Vec2 p) {
    const float radius = Length(p);
    switch (look) {
    case Look::Puff: return Puff(p);
    case Look::Flame: return Flame(p);
    case Look::Flash: return Flash(p);
    case Look::Glow: return Grey(1, std::pow(Fade(1, 0, radius), 1.5f));
    case Look::Spark: return Grey(1, Fade(1, 0.45f, radius) * Fade(-1.2f, 0.4f, p.y));
    case Look::Ring: return Grey(1, Fade(0.5f, 0.9f, radius) * Fade(1, 0.9f, radius));
    case Look::Drop: return Grey(1, Fade(1, 0.8f, radius));
    default: return Grey(1, Fade(1, 0.2f, std::abs(p.x)) * Fade(0.9f, 0.6f, std::abs(p.y)));
    }
}

Mesh Solid(const Shape& shape) { return *ModelBuilder().Add(shape, {}).Build().mesh; }

} // namespace

std::shared_ptr<Texture> PaintLookAtlas() {
    return Texture::Painted(kCells * kCellPixels, [](Vec2 place) {
        const Vec2 inCells = (place + 1.0f) / 2.0f * Vec2(kCells);
        const Int2 cell = inCells;
        // Dividing by the used share lets the point run to about 1.06 at the cell's edge, so the
        // picture itself ends at 1, inside the margin.
        return Paint(Look(cell.y * kCells.x + cell.x), (glm::fract(inCells) * 2.0f - 1.0f) / kUsedShare);
    });
}

Rect AtlasCell(Look look) {
    const Vec2 center = Vec2(int(look) % kCells.x, int(look) / kCells.x) + 0.5f;
    // Without height, both ends of a beam sample the middle row, and the fade at the ends of its
    // picture never shows.
    const Vec2 half{kUsedShare / 2, look == Look::Beam ? 0 : kUsedShare / 2}; // a beam is the same all along
    return {(center - half) / Vec2(kCells), (center + half) / Vec2(kCells)};
}

const Mesh& SolidOf(Look look) {
    // Built at the first call, in the order of `Look` from Cube on. A flat look gives an index out
    // of range, and at() throws.
    static const std::array kSolids{Solid(Shapes::Box(Vec3{1})), Solid(Shapes::Cylinder(0.4f, 0, 1, 3)),
                                    Solid(Shapes::Cylinder(0.15f, 0.12f, 1, 5, Shapes::Axis::Z)),
                                    Solid(Shapes::Sphere(Vec3{0.5f}, 7))};
    return kSolids.at(int(look) - int(Look::Cube));
}

} // namespace Drevolt
