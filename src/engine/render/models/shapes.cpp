/*
 * Builds solids by stacking cross-sections. Box, Lathe, Extrude and Hull each work out rings of
 * points, which Loft joins into side faces and end caps; Wedge goes through Box, and Cylinder, Rod
 * and Sphere go through Lathe. The rings given to one Loft must all have the same number of
 * points, matched by index, or it would read past the shorter one.
 */
#include "engine/render/models/shapes.h"

namespace Drevolt::Shapes {
namespace {

/// Skins rings of equally many points, and caps the ends unless they are the same ring.
Shape Loft(const std::vector<Polygon>& rings) {
    Shape faces;
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        const Polygon &from = rings[ring], &to = rings[ring + 1];
        for (std::size_t i = 0; i < from.size(); ++i) {
            const std::size_t next = (i + 1) % from.size();
            faces.push_back({from[i], from[next], to[next], to[i]});
        }
    }
    // The first cap is reversed because the two ends look opposite ways. The comparison is exact,
    // so a profile counts as closed only when its last ring repeats the first to the last digit.
    if (rings.size() > 1 && rings.front() != rings.back()) {
        faces.emplace_back(rings.front().rbegin(), rings.front().rend());
        faces.push_back(rings.back());
    }
    return faces;
}

/// Swaps y with `axis`, which is its own inverse.
Vec3 Swapped(Vec3 v, Axis axis) {
    std::swap(v.y, v[int(axis)]);
    return v;
}

// Swapping two axes mirrors the solid, so X and Z turn the winding of every face over; the faces
// still agree with one another.
Shape Along(Axis axis, Shape upright) {
    for (Polygon& face : upright)
        for (Vec3& corner : face)
            corner = Swapped(corner, axis);
    return upright;
}

/// Eight points; with no `cut` they fall together in pairs.
std::vector<Vec2> CutRectangle(Vec2 half, Vec2 cut) {
    const Vec2 inner = glm::max(half - cut, 0.0f);
    return {{half.x, inner.y},   {inner.x, half.y},   {-inner.x, half.y}, {-half.x, inner.y},
            {-half.x, -inner.y}, {-inner.x, -half.y}, {inner.x, -half.y}, {half.x, -inner.y}};
}

std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float distance) {
    constexpr float kSharpestMitre = 0.4f; ///< keeps the tip of a spike from shooting inwards
    const std::size_t count = outline.size();
    const auto leftOf = [&](std::size_t edge) {
        const Vec2 along = outline[(edge + 1) % count] - outline[edge];
        return Vec2{-along.y, along.x};
    };
    // Adds up to minus twice the signed area: negative for a counter-clockwise outline, whose left
    // sides face inwards. The sign makes the inset go inwards for either direction.
    float outwardness = 0;
    for (std::size_t i = 0; i < count; ++i)
        outwardness += Dot(outline[i], leftOf(i));

    std::vector<Vec2> inset;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 before = Normalized(leftOf((i + count - 1) % count)), after = Normalized(leftOf(i));
        // Dividing by 1 plus the dot product moves both edges by exactly `distance`: at a right
        // angle, normals (1, 0) and (0, 1) give (1, 1). The lower limit on the divisor keeps a
        // corner from moving more than about 2.24 times `distance`.
        const Vec2 mitre = (before + after) / std::max(1 + Dot(before, after), kSharpestMitre);
        inset.push_back(outline[i] - mitre * distance * Sign(outwardness));
    }
    return inset;
}

} // namespace

Shape Box(Vec3 size, const BoxForm& form) {
    const Vec3 half = Swapped(size, form.axis) / 2.0f;
    const float bevel = std::min({form.bevel, half.x, half.y, half.z});
    // An end ring is inset by the whole bevel and has no cut; a shoulder ring has no inset and the
    // full cut. For a 2 m cube with a bevel of 0.25, the end reaches 0.75 from the middle, and the
    // shoulder reaches 1 with its corners cut from 0.75.
    const auto ringAt = [&](float y, float inset) {
        const float share = InverseLerp(-half.y, half.y, y);
        const Vec2 extent = Vec2{half.x, half.z} * Lerp(Vec2{1}, form.taper, share);
        Polygon ring;
        for (Vec2 point : CutRectangle(glm::max(extent - inset, 0.0f), Vec2{bevel - inset}))
            ring.emplace_back(point.x + form.shift.x * share, y, point.y + form.shift.y * share);
        return ring;
    };
    if (bevel <= 0)
        return Along(form.axis, Loft({ringAt(-half.y, 0), ringAt(half.y, 0)}));
    return Along(form.axis, Loft({ringAt(-half.y, bevel), ringAt(bevel - half.y, 0), ringAt(half.y - bevel, 0),
                                  ringAt(half.y, bevel)}));
}

Shape Wedge(Vec3 size) { return Box(size, {.taper = {1, 0}, .shift = {0, -size.z / 2}}); }

Shape Cylinder(float radius, float endRadius, float length, int sides, Axis axis) {
    return Lathe({{radius, -length / 2}, {endRadius, length / 2}}, sides, axis);
}

Shape Rod(Vec3 from, Vec3 to, float radius, float endRadius, int sides) {
    Shape shape = Lathe({{radius, 0}, {endRadius, Distance(from, to)}}, sides, Axis::Z);
    const Quat aim = LookRotation(to - from);
    for (Polygon& face : shape)
        for (Vec3& corner : face)
            corner = from + aim * corner;
    return shape;
}

Shape Sphere(Vec3 radii, int sides) {
    // Eight sides give four bands: two poles and three rings, at 45, 90 and 135 degrees from the
    // bottom. The poles are rings of radius 0, so the faces next to them shrink to triangles.
    const int bands = std::max(2, (sides + 1) / 2);
    std::vector<Vec2> profile{{0, -1}};
    for (int band = 1; band < bands; ++band) {
        const float angle = kPi * float(band) / float(bands);
        profile.emplace_back(std::sin(angle), -std::cos(angle));
    }
    profile.emplace_back(0, 1);
    Shape shape = Lathe(profile, sides);
    for (Polygon& face : shape)
        for (Vec3& corner : face)
            corner *= radii;
    return shape;
}

Shape Lathe(const std::vector<Vec2>& profile, int sides, Axis axis) {
    std::vector<Polygon> rings;
    for (Vec2 point : profile) {
        Polygon& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = 2 * kPi * (float(side) + 0.5f) / float(sides); // a flat side, not an edge, faces +z
            ring.emplace_back(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
        }
    }
    return Along(axis, Loft(rings));
}

Shape Extrude(const std::vector<Vec2>& profile, float width, float bevel, float taper) {
    if (profile.size() < 3)
        return {};
    const auto [lowest, highest] = std::ranges::minmax(profile, {}, [](Vec2 point) { return point.y; });
    // The width follows the height of each point: with a taper of 0.5, x is whole at the lowest
    // point and halved at the highest.
    const auto ringAt = [&, bottom = lowest.y, top = highest.y](float x, const std::vector<Vec2>& outline) {
        Polygon ring;
        for (Vec2 point : outline)
            ring.emplace_back(x * Lerp(1, taper, InverseLerp(bottom, top, point.y)), point.y, point.x);
        return ring;
    };
    const float half = width / 2;
    if (bevel <= 0)
        return Loft({ringAt(-half, profile), ringAt(half, profile)});
    const std::vector<Vec2> face = Inset(profile, bevel);
    // A bevel deeper than half the width brings both shoulders together in the middle plane
    // instead of letting them cross.
    const float shoulder = std::max(half - bevel, 0.0f);
    return Loft({ringAt(-half, face), ringAt(-shoulder, profile), ringAt(shoulder, profile), ringAt(half, face)});
}

// Fewer than two ribs give no faces, as Loft then has nothing to join.
Shape Hull(const std::vector<Rib>& ribs, float rounding) {
    std::vector<Polygon> rings;
    for (const Rib& rib : ribs) {
        const Vec2 half{rib.width / 2, rib.height / 2};
        Polygon& ring = rings.emplace_back();
        for (Vec2 point : CutRectangle(half, half * rounding))
            ring.emplace_back(point.x * Lerp(rib.keel, 1, InverseLerp(-half.y, half.y, point.y)), rib.y + point.y,
                              rib.z);
    }
    return Loft(rings);
}

} // namespace Drevolt::Shapes
