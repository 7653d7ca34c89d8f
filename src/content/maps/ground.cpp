#include "content/maps/ground.h"

#include <ranges>

namespace Drevolt {
namespace {

constexpr float kOnTheLine = 1e-3f; ///< m
constexpr float kFacetVariety = 0.018f;

Rect BoxAround(const Outline& outline) {
    Rect box{outline[0], outline[0]};
    for (const Vec2 corner : outline)
        box = {glm::min(box.min, corner), glm::max(box.max, corner)};
    return box;
}

/// What lies left of a line; empty when that is no area.
Outline LeftOf(const Outline& outline, Vec2 from, Vec2 to) {
    const Vec2 left = Normalized(Vec2{from.y - to.y, to.x - from.x});
    Outline kept;
    bool hasArea = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 corner = outline[i], next = outline[(i + 1) % outline.size()];
        const float here = Dot(corner - from, left), there = Dot(next - from, left);
        hasArea |= here > kOnTheLine;
        if (here >= -kOnTheLine)
            kept.push_back(corner);
        if (std::min(here, there) < -kOnTheLine && std::max(here, there) > kOnTheLine)
            kept.push_back(Lerp(corner, next, here / (here - there)));
    }
    return hasArea ? kept : Outline{};
}

/// Gives what a paint covers of a piece, and adds the rest to `bare`.
Outline Cut(const Outline& piece, const Outline& paint, std::vector<Outline>& bare) {
    Outline covered = piece;
    std::vector<Outline> offcuts;
    for (std::size_t i = 0; i < paint.size() && !covered.empty(); ++i) {
        const Vec2 from = paint[i], to = paint[(i + 1) % paint.size()];
        if (Outline offcut = LeftOf(covered, to, from); !offcut.empty())
            offcuts.push_back(std::move(offcut));
        covered = LeftOf(covered, from, to);
    }
    if (covered.empty())
        offcuts = {piece};
    std::ranges::move(offcuts, std::back_inserter(bare));
    return covered;
}

void AddFacet(ModelBuilder& into, const Terrain& terrain, const Outline& facet, std::span<const Paint* const> paints) {
    const auto raised = [&](const Outline& piece) {
        Polygon face;
        for (const Vec2 corner : std::views::reverse(piece))
            face.push_back(AtHeight(corner, terrain.HeightAt(glm::clamp(corner, -terrain.Extent(), terrain.Extent()))));
        return face;
    };
    const Polygon whole = raised(facet);
    const Vec3 middle = (whole[0] + whole[1] + whole[2]) / 3.0f;
    // All pieces of a facet share its shade, or the cuts would show.
    const float shade = 1 + kFacetVariety * (2 * Noise(middle.x * 7.3f, middle.z * 7.3f) - 1);

    std::vector<Outline> bare{facet};
    for (const Paint* paint : std::views::reverse(paints))
        for (const Outline& piece : std::exchange(bare, {}))
            if (const Outline covered = Cut(piece, paint->outline, bare); !covered.empty())
                into.AddFace(raised(covered), {.color = paint->color.Shaded(shade), .vary = 0});
    const Color soil = terrain.ColorAt(middle, Normalized(Cross(whole[1] - whole[0], whole[2] - whole[0])));
    for (const Outline& piece : bare)
        into.AddFace(raised(piece), {.color = soil.Shaded(shade * shade), .vary = 0});
}

std::vector<const Paint*> Touching(std::span<const Paint* const> paints, Rect area) {
    std::vector<const Paint*> touching;
    for (const Paint* paint : paints)
        if (!BoxAround(paint->outline).Intersection(area).IsEmpty())
            touching.push_back(paint);
    return touching;
}

/// Cut faces meet in T's, through which single pixels of the sky would sparkle.
void AddUnderlay(ModelBuilder& into, const Terrain& terrain, Rect area, float lowest) {
    const float height = lowest - 0.5f;
    into.AddFace({AtHeight(area.min, height), AtHeight({area.min.x, area.max.y}, height), AtHeight(area.max, height),
                  AtHeight({area.max.x, area.min.y}, height)},
                 {.color = terrain.ColorAt(AtHeight(area.Center(), lowest), kUp).Shaded(0.8f)});
}

} // namespace

void AddGround(ModelBuilder& into, const Terrain& terrain, std::span<const Paint> paints, Int2 first, int cells) {
    const HeightGrid& grid = terrain.Grid();
    const Rect area{terrain.GridPlace(first.x, first.y), terrain.GridPlace(first.x + cells, first.y + cells)};
    std::vector<const Paint*> nearby;
    for (const Paint& paint : paints)
        nearby.push_back(&paint);
    nearby = Touching(nearby, area);

    float lowest = INFINITY;
    for (int z = first.y; z < first.y + cells; ++z) {
        for (int x = first.x; x < first.x + cells; ++x) {
            const Outline cell{terrain.GridPlace(x, z), terrain.GridPlace(x + 1, z), terrain.GridPlace(x + 1, z + 1),
                               terrain.GridPlace(x, z + 1)};
            const auto onCell = Touching(nearby, {cell[0], cell[2]});
            const auto [low, high] =
                std::minmax({grid.At(x, z), grid.At(x + 1, z), grid.At(x, z + 1), grid.At(x + 1, z + 1)});
            lowest = std::min(lowest, low);
            if (low == high && !onCell.empty()) {
                AddFacet(into, terrain, cell, onCell);
            } else {
                AddFacet(into, terrain, {cell[0], cell[1], cell[3]}, onCell);
                AddFacet(into, terrain, {cell[1], cell[2], cell[3]}, onCell);
            }
        }
    }
    AddUnderlay(into, terrain, area, lowest);
}

void AddBackdrop(ModelBuilder& into, const Terrain& terrain, int firstColumn, int columns) {
    for (int ring = 0; ring < Terrain::kRings; ++ring) {
        for (int column = firstColumn; column < firstColumn + columns; ++column) {
            const Vec3 a = terrain.RingCorner(ring, column), b = terrain.RingCorner(ring + 1, column);
            const Vec3 c = terrain.RingCorner(ring + 1, column + 1), d = terrain.RingCorner(ring, column + 1);
            const bool alongAC = a.y + c.y > b.y + d.y; // the higher diagonal keeps ridges whole
            for (const Polygon& face : alongAC ? std::array<Polygon, 2>{{{a, b, c}, {a, c, d}}}
                                               : std::array<Polygon, 2>{{{a, b, d}, {b, c, d}}}) {
                const Vec3 normal = Normalized(Cross(face[1] - face[0], face[2] - face[0]));
                into.AddFace(face, {.color = terrain.ColorAt((face[0] + face[1] + face[2]) / 3.0f, normal),
                                    .vary = 2 * kFacetVariety});
            }
        }
    }
}

} // namespace Drevolt
