/*
 * Paints polygons into one mesh for each finish, then joins these into a single mesh with a list
 * of materials. A shape is roughened if asked, placed, turned to face outwards and split into
 * triangles, face by face. Corners are not shared between faces, which gives each face its own
 * flat normal and colour. The random numbers come from the builder's one generator, so the result
 * depends on its seed and on the order in which parts are added.
 */
#include "engine/render/models/model_builder.h"

#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

namespace Drevolt {
namespace {

constexpr float kSameCorner = 1e-6f; ///< m
constexpr float kGlassGloss = 0.6f;

/// Twice the area long.
Vec3 AreaNormal(const Polygon& corners) {
    Vec3 sum;
    // A fan from the first corner. It holds for hollow outlines too, since triangles that fall
    // outside count negatively and cancel.
    for (std::size_t i = 2; i < corners.size(); ++i)
        sum += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    return sum;
}

void DropRepeatedCorners(Polygon& corners) {
    const auto same = [](Vec3 a, Vec3 b) { return Distance(a, b) < kSameCorner; };
    corners.erase(std::unique(corners.begin(), corners.end(), same), corners.end());
    // An outline may also repeat its first corner at the end, which `unique` does not see.
    if (corners.size() > 1 && same(corners.front(), corners.back()))
        corners.pop_back();
}

/// Clips ears. An outline that crosses itself has none left at some point, and then any corner goes.
std::vector<std::uint32_t> Triangulate(const Polygon& corners, Vec3 normal) {
    std::vector<std::uint32_t> left(corners.size()), triangles;
    std::iota(left.begin(), left.end(), 0);
    const auto turn = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Positive when a, b, c turn the same way as the whole outline, so it is negative at a
        // hollow corner.
        return Dot(Cross(corners[b] - corners[a], corners[c] - corners[a]), normal);
    };
    const auto around = [&](std::size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](std::array<std::uint32_t, 3> ear) {
        const auto covers = [&](std::uint32_t p) {
            return std::ranges::count(ear, p) == 0 && turn(ear[0], ear[1], p) >= 0 && turn(ear[1], ear[2], p) >= 0 &&
                   turn(ear[2], ear[0], p) >= 0;
        };
        return turn(ear[0], ear[1], ear[2]) > 0 && std::ranges::none_of(left, covers);
    };
    while (left.size() >= 3) {
        std::size_t tip = 0;
        // Stops at the last corner even if that is no ear, so each round removes one corner and
        // the loop ends. Five corners give three triangles.
        while (tip + 1 < left.size() && !isEar(around(tip)))
            ++tip;
        std::ranges::copy(around(tip), std::back_inserter(triangles));
        left.erase(left.begin() + std::ptrdiff_t(tip));
    }
    return triangles;
}

/// The same for every face that shares the corner, so that the solid stays closed.
Vec3 Stray(Vec3 corner, std::uint64_t seed) {
    // Rounding to cells about a millimetre wide gives corners in the same cell the same seed, even
    // when their last digits differ.
    const Int3 cell = glm::round(corner * 997.0f);
    return Generator(seed + std::uint64_t(cell.x * 73856093LL ^ cell.y * 19349663LL ^ cell.z * 83492791LL))
        .InUnitSphere();
}

Shape Roughened(const Shape& shape, float amount, std::uint64_t seed) {
    Shape facets;
    for (Polygon face : shape) {
        DropRepeatedCorners(face);
        // Split while the face is still flat: once its corners have strayed, they no longer lie in
        // one plane.
        const std::vector<std::uint32_t> triangles = Triangulate(face, AreaNormal(face));
        for (Vec3& corner : face)
            corner += Stray(corner, seed) * amount;
        for (std::size_t i = 0; i < triangles.size(); i += 3)
            facets.push_back({face[triangles[i]], face[triangles[i + 1]], face[triangles[i + 2]]});
    }
    return facets;
}

template <class T> void Extend(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

void Append(Mesh& to, const Mesh& from, const Mat4& frame, int bone) {
    // Taken before the corners are copied, to shift the indices of `from` past what is already
    // there.
    const auto first = std::uint32_t(to.positions.size());
    // The inverse transpose keeps normals at right angles to their faces when the scale is uneven.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(frame)));
    for (std::size_t i = 0; i < from.positions.size(); ++i) {
        to.positions.emplace_back(frame * Vec4(from.positions[i], 1));
        to.normals.push_back(Normalized(forNormals * from.normals[i]));
        to.skin.push_back(bone < 0 ? from.skin[i] : Mesh::Skin{{std::uint8_t(bone)}});
    }
    Extend(to.colors, from.colors);
    Extend(to.glows, from.glows);
    Extend(to.tints, from.tints);
    for (std::uint32_t index : from.indices)
        to.indices.push_back(first + index);
    // Mirroring turns triangles inside out. Reading the new indices backwards turns them again: 0
    // 1 2, 0 2 3 becomes 3 2 0, 2 1 0.
    if (glm::determinant(frame) < 0)
        std::reverse(to.indices.end() - std::ssize(from.indices), to.indices.end());
}

std::shared_ptr<Material> MaterialOf(Finish finish) {
    using enum Material::Kind;
    // The array follows the order of `Finish`, and the two must change together.
    auto material = Material::Make(std::array{Lit, Unlit, Transparent, Additive}[int(finish)]);
    if (finish == Finish::Glass)
        material->gloss = kGlassGloss;
    return material;
}

} // namespace

MeshRenderer& ModelMesh::AddTo(Object& object) const {
    MeshRenderer& renderer = object.Add<MeshRenderer>(mesh);
    renderer.materials = materials;
    return renderer;
}

Mat4 Placement(Vec3 at, Vec3 eulerAngles, Vec3 scale) {
    // Scales first, then turns, then moves.
    return glm::scale(glm::translate(Mat4{}, at) * glm::mat4_cast(FromEuler(eulerAngles)), scale);
}

ModelBuilder& ModelBuilder::Add(const Shape& shape, const Part& part, const Mat4& frame) {
    const Mat4 own = Placement(part.at, part.rot, part.scale);
    const Shape solid = part.rough > 0 ? Roughened(shape, part.rough, random_.Next()) : shape;
    AddSolid(solid, part, frame * own);
    // The mirror acts after the part's own placement, across x = 0 of the frame. The twin reuses
    // the roughened solid, so both stray alike.
    if (part.mirror)
        AddSolid(solid, part, glm::scale(frame, {-1, 1, 1}) * own);
    return *this;
}

void ModelBuilder::AddSolid(Shape shape, const Part& part, const Mat4& matrix) {
    Bounds bounds;
    for (Polygon& face : shape)
        for (Vec3& corner : face)
            bounds.Include(corner = matrix * Vec4(corner, 1));
    // The sign of the volume tells whether the faces look outwards, however the solid was drawn or mirrored.
    float volume = 0;
    // Adds up to six times the volume. In a unit cube each face lies 0.5 from the centre and has a
    // normal 2 long, which makes 6 in all, or -6 when drawn inside out.
    for (const Polygon& face : shape)
        volume += Dot(face[0] - bounds.Center(), AreaNormal(face));
    for (Polygon& face : shape) {
        if (volume < 0)
            std::ranges::reverse(face);
        AddPainted(std::move(face), part, {bounds.min.y, bounds.max.y});
    }
}

ModelBuilder& ModelBuilder::AddFace(const Polygon& corners, const Part& part) {
    AddPainted(corners, part, {});
    return *this;
}

void ModelBuilder::AddPainted(Polygon corners, const Part& part, Vec2 heightRange) {
    DropRepeatedCorners(corners);
    const Vec3 area = AreaNormal(corners);
    // A face without area has no direction, and normalizing its normal would divide by zero.
    if (Length(area) < kSameCorner * kSameCorner)
        return;
    Mesh& mesh = byFinish_[int(part.finish)];
    // The triangles go in before the corners, while the number of positions is still the index of
    // this face's first corner.
    for (std::uint32_t corner : Triangulate(corners, area))
        mesh.indices.push_back(std::uint32_t(mesh.positions.size()) + corner);
    const Color color = part.color.Shaded(1 + random_.Range(-part.vary, part.vary));
    for (Vec3 corner : corners) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(glm::normalize(area));
        // The share runs from 0 at the top to 1 at the bottom. With a shade of 0.4, a corner
        // halfway down keeps 0.8 of its brightness.
        mesh.colors.push_back(Pack(color.Shaded(1 - part.shade * InverseLerp(heightRange.y, heightRange.x, corner.y))));
        mesh.glows.push_back(part.glow);
        mesh.tints.push_back(std::uint8_t(part.tint));
        mesh.skin.push_back({{std::uint8_t(part.bone)}});
    }
}

ModelBuilder& ModelBuilder::Add(const ModelBuilder& other, const Mat4& frame, int bone) {
    for (std::size_t finish = 0; finish < byFinish_.size(); ++finish)
        Append(byFinish_[finish], other.byFinish_[finish], frame, bone);
    return *this;
}

bool ModelBuilder::IsEmpty() const {
    return std::ranges::all_of(byFinish_, [](const Mesh& mesh) { return mesh.indices.empty(); });
}

ModelMesh ModelBuilder::Build(std::shared_ptr<Material> solid, std::vector<Mat4> bindPoses) const {
    ModelMesh built{std::make_shared<Mesh>()};
    Mesh& mesh = *built.mesh;
    for (Finish finish : {Finish::Solid, Finish::Unlit, Finish::Glass, Finish::Additive}) {
        const Mesh& run = byFinish_[int(finish)];
        if (run.indices.empty())
            continue;
        // The first run needs no start, so there is one start fewer than materials. With 300 solid
        // indices and 60 of glass, the list is just 300.
        if (!mesh.indices.empty())
            mesh.materialStarts.push_back(std::uint32_t(mesh.indices.size()));
        Append(mesh, run, {}, -1);
        built.materials.push_back(finish == Finish::Solid && solid ? solid : MaterialOf(finish));
    }
    if (bindPoses.empty())
        mesh.skin = std::vector<Mesh::Skin>();
    mesh.bindPoses = std::move(bindPoses);
    mesh.RecalculateBounds();
    return built;
}

std::shared_ptr<Mesh> QuadMesh(Vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Centred on the origin: a size of (2, 1) spans -1 to 1 and -0.5 to 0.5.
    for (Vec2 uv : mesh->uvs)
        mesh->positions.emplace_back((uv - 0.5f) * size, 0);
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace Drevolt
