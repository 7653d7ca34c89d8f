/*
 * Reduces a skinned mesh to at most one box per bone. One pass over the vertices measures each
 * bone's extent in that bone's own space, a second over the triangles adds up the area of each
 * paint, and AddBox then writes a box for every bone that has both. Vertices and triangles are
 * credited to a single bone, the first one listed for the vertex.
 */
#include "engine/render/models/stand_in.h"

#include <array>
#include <map>

namespace Drevolt {
namespace {

struct Paint {
    PackedColor color;
    std::uint8_t tint = 0;

    // Gives the map below something it can order by; two paints are the same only if colour and
    // tint both match.
    auto Key() const { return std::array{color.r, color.g, color.b, color.a, tint}; }
};

/// The outward normal of each face, and two edges whose cross product points along it.
constexpr std::array<std::array<Vec3, 3>, 6> kFaces{{{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}},
                                                     {Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0}},
                                                     {Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}},
                                                     {Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}},
                                                     {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}},
                                                     {Vec3{0, 0, -1}, Vec3{0, 1, 0}, Vec3{1, 0, 0}}}};

void AddBox(Mesh& into, const Bounds& box, const Mat4& boneToMesh, std::uint8_t bone, Paint paint, bool tinted) {
    const Vec3 middle = box.Center(), half = box.Size() / 2.0f;
    const glm::mat3 turn(boneToMesh);
    for (const auto& [normal, u, v] : kFaces) {
        // Taken before the corners are added, so the indices point at this face's own four.
        // Corners are not shared between faces because each face needs its own normal: a box has
        // 24 vertices and 36 indices.
        const auto first = std::uint32_t(into.positions.size());
        for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            const Vec3 inBone = middle + half * (normal + u * corner.x + v * corner.y);
            into.positions.push_back(Vec3(boneToMesh * Vec4(inBone, 1)));
            into.normals.push_back(Normalized(turn * normal));
            into.colors.push_back(paint.color);
            // Both places name the same bone, so the box moves rigidly with it whatever the
            // weight.
            into.skin.push_back({{bone, bone}, 0});
            if (tinted)
                into.tints.push_back(paint.tint);
        }
        for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
            into.indices.push_back(first + corner);
    }
}

} // namespace

std::shared_ptr<Mesh> BoxPerBone(const Mesh& skinned) {
    auto standIn = std::make_shared<Mesh>();
    standIn->name = skinned.name + " from afar";
    // Copied whole, even for bones that get no box, so that bone numbers mean the same in both
    // meshes.
    standIn->bindPoses = skinned.bindPoses;
    const std::size_t bones = skinned.bindPoses.size();
    std::vector<Bounds> extents(bones);
    // Each bone's colour is the one that covers most of its surface.
    std::vector<std::map<std::array<std::uint8_t, 5>, std::pair<float, Paint>>> paints(bones);
    const auto boneOf = [&](std::uint32_t vertex) {
        // A vertex without skin data gets `bones`, one past the last bone, which both loops pass
        // over.
        return vertex < skinned.skin.size() ? skinned.skin[vertex].bones[0] : bones;
    };
    for (std::size_t i = 0; i < skinned.positions.size(); ++i)
        if (const std::size_t bone = boneOf(std::uint32_t(i)); bone < bones)
            extents[bone].Include(Vec3(skinned.bindPoses[bone] * Vec4(skinned.positions[i], 1)));
    for (std::size_t i = 0; i + 2 < skinned.indices.size(); i += 3) {
        const std::uint32_t a = skinned.indices[i], b = skinned.indices[i + 1], c = skinned.indices[i + 2];
        const std::size_t bone = boneOf(a);
        if (bone >= bones)
            continue;
        const Paint paint{a < skinned.colors.size() ? skinned.colors[a] : PackedColor{},
                          a < skinned.tints.size() ? skinned.tints[a] : std::uint8_t(0)};
        auto& [area, kept] = paints[bone][paint.Key()];
        // The cross product is twice the triangle's area, which does not matter for a comparison.
        // Red triangles of 3 and 2 add up to 10 and beat a single blue one of 4, which counts 8.
        area += Length(Cross(skinned.positions[b] - skinned.positions[a], skinned.positions[c] - skinned.positions[a]));
        kept = paint;
    }
    for (std::size_t bone = 0; bone < bones; ++bone) {
        if (extents[bone].IsEmpty() || paints[bone].empty())
            continue;
        const auto commonest =
            std::ranges::max_element(paints[bone], {}, [](const auto& entry) { return entry.second.first; });
        // The extent was measured in bone space, so the box lies along the bone's axes; the
        // inverse bind pose takes it back to where the mesh was bound.
        AddBox(*standIn, extents[bone], glm::inverse(skinned.bindPoses[bone]), std::uint8_t(bone),
               commonest->second.second, !skinned.tints.empty());
    }
    standIn->bounds = skinned.bounds;
    standIn->MarkChanged();
    return standIn;
}

} // namespace Drevolt
