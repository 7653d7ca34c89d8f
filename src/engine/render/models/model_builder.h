// Makes flat-shaded meshes out of coloured solids.
//
//     ModelBuilder tree;
//     tree.Add(Shapes::Cylinder(0.2f, 0.15f, 2), {.at = {0, 1, 0}, .color = bark});
//     tree.Add(Shapes::Sphere(Vec3{1.5f}), {.at = {0, 3, 0}, .color = leaves, .rough = 0.2f});
//     tree.Build().AddTo(object);
#pragma once

#include "engine/math/random.h"
#include "engine/render/models/shapes.h"
#include "engine/render/renderer.h"

namespace Drevolt {

/// A mesh with the materials it was made for. Any number of objects can show it.
struct ModelMesh {
    std::shared_ptr<Mesh> mesh;
    Materials materials;

    MeshRenderer& AddTo(Object& object) const;
};

/// Each finish that a model uses is one more material and one more draw, in this order.
enum class Finish { Solid, Unlit, Glass, Additive };

/// Where a shape goes and how it is painted.
struct Part {
    Vec3 at;
    Vec3 rot; ///< Euler angles
    Vec3 scale{1};
    Color color;
    float vary = 0.04f; ///< brightness differs from face to face by up to this share
    float shade = 0;    ///< 0..1: darker towards the bottom
    float rough = 0;    ///< m that corners stray by, for rocks and foliage
    float glow = 0;
    int tint = 0; ///< see `Mesh::tints`
    int bone = 0;
    Finish finish = Finish::Solid;
    bool mirror = false; ///< adds a twin across x = 0
};

Mat4 Placement(Vec3 at, Vec3 eulerAngles = {}, Vec3 scale = Vec3{1});

/// Needs no world, so it can run in a job.
class ModelBuilder {
public:
    explicit ModelBuilder(std::uint64_t seed = 1) : random_(seed) {}

    /// `frame` is applied after the part's own placement.
    ModelBuilder& Add(const Shape& shape, const Part& part, const Mat4& frame = {});
    /// Copies in another model, as when a forest is merged into one draw. A `bone` from 0 up replaces its own.
    ModelBuilder& Add(const ModelBuilder& other, const Mat4& frame = {}, int bone = -1);
    /// One face that is part of no solid, such as a piece of terrain. Only the part's paint counts.
    ModelBuilder& AddFace(const Polygon& corners, const Part& part);

    bool IsEmpty() const;
    /// `solid` is the material of `Finish::Solid`; plain lit when null. With `bindPoses` the mesh is a skinned one.
    ModelMesh Build(std::shared_ptr<Material> solid = {}, std::vector<Mat4> bindPoses = {}) const;

private:
    void AddSolid(Shape shape, const Part& part, const Mat4& matrix);
    void AddPainted(Polygon corners, const Part& part, Vec2 heightRange);

    std::array<Mesh, 4> byFinish_;
    Generator random_;
};

/// A rectangle in the xy plane that faces -z, with the whole of a texture on it.
std::shared_ptr<Mesh> QuadMesh(Vec2 size);

} // namespace Drevolt
