/*
 * Turns the height grid into coloured faces, and the rings around it into a backdrop. A square of
 * ground is walked cell by cell; each cell becomes one or two flat facets, and each facet is cut
 * along the outlines of the paints over it, so that paint and soil lie side by side in one plane
 * instead of overlapping. Distant squares take every second grid point, leave out fine paints and
 * get seams along their sides. An underlay closes off each square from below.
 */
#include "content/maps/ground.h"

#include <ranges>

namespace Drevolt {
namespace {

// Corners this close to a cutting line count as lying on it, which keeps rounding from producing
// slivers.
constexpr float kOnTheLine = 1e-3f;  ///< m
constexpr float kSmallestGap = 0.1f; ///< m
constexpr float kFacetVariety = 0.018f;

// The outline must have at least one corner, which the box starts from.
Rect BoxAround(const Outline& outline) {
    Rect box{outline[0], outline[0]};
    for (const Vec2 corner : outline)
        box = {glm::min(box.min, corner), glm::max(box.max, corner)};
    return box;
}

/// What lies left of a line; empty when that is no area.
Outline LeftOf(const Outline& outline, Vec2 from, Vec2 to) {
    // Unit length makes the dot products below signed distances in metres, positive on the left.
    // From (0, 0) to (2, 0) it is (0, 1). The two points must differ.
    const Vec2 left = Normalized(Vec2{from.y - to.y, to.x - from.x});
    Outline kept;
    bool hasArea = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 corner = outline[i], next = outline[(i + 1) % outline.size()];
        const float here = Dot(corner - from, left), there = Dot(next - from, left);
        // One corner must lie clearly to the left; an outline that merely touches the line has no
        // area there.
        hasArea |= here > kOnTheLine;
        if (here >= -kOnTheLine)
            kept.push_back(corner);
        // A crossing is added only when the ends lie clearly on opposite sides, as a corner on the
        // line has been kept already. With distances 3 and -1 the cut falls 3 / 4 of the way
        // along.
        if (std::min(here, there) < -kOnTheLine && std::max(here, there) > kOnTheLine)
            kept.push_back(Lerp(corner, next, here / (here - there)));
    }
    return hasArea ? kept : Outline{};
}

/// Gives what a paint covers of a piece, and adds the rest to `bare`.
Outline Cut(const Outline& piece, const Outline& paint, std::vector<Outline>& bare) {
    // Each edge of the paint slices off what lies to its right, and the rest goes on to the next
    // edge. This gives the true overlap only if the paint is convex and has its inside to the left
    // of its edges. A stripe from x = 1 to 3 across a piece from 0 to 4 leaves two offcuts, 0 to 1
    // and 3 to 4.
    Outline covered = piece;
    std::vector<Outline> offcuts;
    for (std::size_t i = 0; i < paint.size() && !covered.empty(); ++i) {
        const Vec2 from = paint[i], to = paint[(i + 1) % paint.size()];
        if (Outline offcut = LeftOf(covered, to, from); !offcut.empty())
            offcuts.push_back(std::move(offcut));
        covered = LeftOf(covered, from, to);
    }
    // The paint missed the piece after all, so the piece goes back whole instead of in needless
    // slices.
    if (covered.empty())
        offcuts = {piece};
    std::ranges::move(offcuts, std::back_inserter(bare));
    return covered;
}

// Three corners fix the plane, so a facet with four must be level. Later paints lie on top of
// earlier ones.
void AddFacet(ModelBuilder& into, const Terrain& terrain, const Outline& facet, std::span<const Paint* const> paints) {
    const auto onGround = [&](int corner) {
        return AtHeight(facet[corner],
                        terrain.HeightAt(glm::clamp(facet[corner], -terrain.Extent(), terrain.Extent())));
    };
    // The second and third corners are swapped so that the normal of a facet wound like the cells
    // in `AddGround` points up.
    const Vec3 a = onGround(0), b = onGround(2), c = onGround(1);
    const Vec3 middle = (a + b + c) / 3.0f, normal = Normalized(Cross(b - a, c - a));
    const auto raised = [&](const Outline& piece) {
        Polygon face;
        // Heights come from the facet's plane, not the terrain, so all pieces stay flush. On a
        // slope that rises 1 m per metre, a corner 2 m along lies 2 m higher. The corners are
        // reversed to make the face look up.
        for (const Vec2 corner : Outline(piece.rbegin(), piece.rend()))
            face.push_back(AtHeight(corner, a.y - Dot(corner - facet[0], PlaceOf(normal)) / normal.y));
        return face;
    };
    // All pieces of a facet share its shade, or the cuts would show.
    const float shade = 1 + kFacetVariety * (2 * Noise(middle.x * 7.3f, middle.z * 7.3f) - 1);

    // Paints are taken from the last to the first, each cutting its share out of what is still
    // bare. An earlier one gets only what the later ones left, so no two faces fight for the same
    // place.
    std::vector<Outline> bare{facet};
    for (const Paint* paint : std::vector(paints.rbegin(), paints.rend()))
        for (const Outline& piece : std::exchange(bare, {}))
            if (const Outline covered = Cut(piece, paint->outline, bare); !covered.empty())
                into.AddFace(raised(covered), {.color = paint->color.Shaded(shade), .vary = 0});
    const Color soil = terrain.ColorAt(middle, normal);
    // Squaring the shade gives soil about twice the variation of paint: 1.018 becomes about 1.036.
    for (const Outline& piece : bare)
        into.AddFace(raised(piece), {.color = soil.Shaded(shade * shade), .vary = 0});
}

// Compares bounding boxes only, so a paint that misses the area may pass; `Cut` copes with that.
// The order is kept, since the layering depends on it.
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

/// Closes the gap between a side of a distant square and its finer neighbour, whichever of them lies higher there.
void AddSeam(ModelBuilder& into, const Terrain& terrain, Int2 from, Int2 step, int steps) {
    const auto corner = [&](int i) {
        const Int2 point = from + step * i;
        return AtHeight(terrain.GridPlace(point.x, point.y), terrain.Grid().At(point.x, point.y));
    };
    for (int i = 0; i < steps; i += 2) {
        const Vec3 a = corner(i), middle = corner(i + 1), b = corner(i + 2);
        // The sum is twice the height of the middle above or below the straight side. With both
        // ends at 2 m, a middle at 2.04 gives 0.08 and is skipped, while 2.06 gives 0.12 and is
        // filled.
        if (std::abs(2 * middle.y - a.y - b.y) < kSmallestGap)
            continue;
        const Part part{.color = terrain.ColorAt(middle, kUp)};
        // Added in both windings, so that the triangle faces either way.
        into.AddFace({a, middle, b}, part).AddFace({b, middle, a}, part);
    }
}

} // namespace

// `square.cells` must be positive, and even for a distant square, whose steps of two would
// otherwise run past its last grid line.
void AddGround(ModelBuilder& into, const Terrain& terrain, std::span<const Paint> paints, const GroundSquare& square) {
    const HeightGrid& grid = terrain.Grid();
    const Int2 first = square.first, last = first + square.cells;
    const Rect area{terrain.GridPlace(first.x, first.y), terrain.GridPlace(last.x, last.y)};
    std::vector<const Paint*> nearby;
    for (const Paint& paint : paints)
        if (!square.distant || !paint.fine)
            nearby.push_back(&paint);
    // Narrowed to the square first, so that each cell has fewer paints to test.
    nearby = Touching(nearby, area);

    const int step = square.distant ? 2 : 1;
    float lowest = INFINITY;
    for (int z = first.y; z < last.y; z += step) {
        for (int x = first.x; x < last.x; x += step) {
            const Outline cell{terrain.GridPlace(x, z), terrain.GridPlace(x + step, z),
                               terrain.GridPlace(x + step, z + step), terrain.GridPlace(x, z + step)};
            const auto onCell = Touching(nearby, {cell[0], cell[2]});
            const auto [low, high] =
                std::minmax({grid.At(x, z), grid.At(x + step, z), grid.At(x, z + step), grid.At(x + step, z + step)});
            lowest = std::min(lowest, low);
            // A level cell can stay one quad, which spares paint a cut along the diagonal. A bare
            // one nearby is still split, and its halves get separate shades.
            if (low == high && (square.distant || !onCell.empty())) {
                AddFacet(into, terrain, cell, onCell);
            } else {
                // Both halves share the diagonal from `cell[1]` to `cell[3]` and keep the cell's
                // winding.
                AddFacet(into, terrain, {cell[0], cell[1], cell[3]}, onCell);
                AddFacet(into, terrain, {cell[1], cell[2], cell[3]}, onCell);
            }
        }
    }
    AddUnderlay(into, terrain, area, lowest);
    // Two walks start at each of two opposite corners, which covers all four sides.
    if (square.distant)
        for (const auto& [from, way] :
             {std::pair{first, Int2{1, 0}}, {first, {0, 1}}, {last, {-1, 0}}, {last, {0, -1}}})
            AddSeam(into, terrain, from, way, square.cells);
}

// Column `firstColumn + columns` supplies the last corners, so a call that starts there continues
// without a gap.
void AddBackdrop(ModelBuilder& into, const Terrain& terrain, int firstColumn, int columns) {
    for (int ring = 0; ring < Terrain::kRings; ++ring) {
        for (int column = firstColumn; column < firstColumn + columns; ++column) {
            const Vec3 a = terrain.RingCorner(ring, column), b = terrain.RingCorner(ring + 1, column);
            const Vec3 c = terrain.RingCorner(ring + 1, column + 1), d = terrain.RingCorner(ring, column + 1);
            // With a and c at 5 m and b and d at 2 m, 10 > 4 and the fold runs from a to c. A tie
            // folds from b to d.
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
