/*
 * Holds a model as a list of groups and shows it on scene objects, either with one mesh for each
 * group or as a single skinned mesh with a bone for each. Parts are kept in the model's space, so
 * both ways need the same change into a group's own space. Meshes are built at first use and then
 * shared by the objects that show the model. Much of the code relies on parents standing before
 * their children in the list.
 */
#include "engine/render/models/model.h"

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/render/models/model_reader.h"
#include "engine/render/models/stand_in.h"
#include "engine/scene/resources.h"

namespace Drevolt {
namespace {

// Takes the pivot to the origin, then undoes the group's turn. With the pivot at (0, 2, 0) and no
// turn, a corner at (0, 3, 0) becomes (0, 1, 0).
Mat4 IntoSpaceOf(const Model::Group& group) {
    return glm::mat4_cast(Inverse(group.rotation)) * Placement(-group.pivot);
}

} // namespace

Palette LoadPalette(std::string_view name) {
    const Data colors = Assets::Json("models/palettes.json")[name];
    if (!colors)
        colors.Fail("is no palette");
    Palette palette;
    for (const Data& color : colors.Items())
        palette[color.Key()] = color.As<Color>();
    return palette;
}

std::shared_ptr<const Model> Model::Load(std::string_view name, const Palette& recolored) {
    std::string key(name);
    // The palette is a sorted map, so equal recolourings give equal keys, whatever order they were
    // filled in.
    for (const auto& [colorName, color] : recolored)
        key += fmt::format(" {}={},{},{},{}", colorName, color.r, color.g, color.b, color.a);
    return Resources::Cached<Model>(key, [&] { return std::make_shared<Model>(ModelFile(name), recolored); });
}

Model::Model(const Data& data, const Palette& recolored)
    : groups_(ReadModelGroups(data, recolored)),
      material_(data["material"] ? Material::FromData(data["material"]) : Material::Make(Material::Kind::Lit)) {}

Object& Model::AddPivot(const Group& group, Object& parent) const {
    const Group& outer = groups_[group.parent];
    const Quat intoOuter = Inverse(outer.rotation);
    return parent.AddChild(group.name, intoOuter * (group.pivot - outer.pivot), intoOuter * group.rotation);
}

Object& Model::AddTo(Object& object) const {
    if (groupMeshes_.empty())
        for (const Group& group : groups_)
            groupMeshes_.push_back(ModelBuilder().Add(group.parts, IntoSpaceOf(group)).Build(material_));

    std::vector<Object*> pivots;
    for (const Group& group : groups_) {
        Object& pivot = group.parent < 0 ? object : AddPivot(group, *pivots[group.parent]);
        if (group.hidden)
            pivot.SetActive(false);
        // The size of `pivots` is this group's own index here, because its pivot is pushed last.
        if (!group.parts.IsEmpty())
            groupMeshes_[pivots.size()].AddTo(pivot);
        pivots.push_back(&pivot);
    }
    return object;
}

SkinnedMeshRenderer& Model::AddSkinnedTo(Object& object, Object& skeleton, float boxesFrom) const {
    if (groups_.size() > Mesh::kMaxBones)
        throw AssetError(fmt::format("The model on {} has more than {} bones", object.Path(), Mesh::kMaxBones - 1));
    if (!skinned_.mesh) {
        ModelBuilder whole;
        std::vector<Mat4> bindPoses;
        for (const Group& group : groups_) {
            // The bone number is the group's index, an order that `bindPoses` and `renderer.bones`
            // share.
            whole.Add(group.parts, {}, int(bindPoses.size()));
            bindPoses.push_back(IntoSpaceOf(group));
        }
        skinned_ = whole.Build(material_, std::move(bindPoses));
    }

    auto& renderer = object.Add<SkinnedMeshRenderer>(skinned_.mesh);
    renderer.materials = skinned_.materials;
    if (boxesFrom < INFINITY) {
        if (!boxPerBone_)
            boxPerBone_ = BoxPerBone(*skinned_.mesh);
        renderer.distantMesh = boxPerBone_;
        renderer.distantFrom = boxesFrom;
    }
    for (const Group& group : groups_) {
        // A bone that is found keeps the place it has; only a new one is placed, under its
        // parent's bone, which is already in the list.
        Object* bone = group.parent < 0 ? &skeleton : skeleton.FindDeep(group.name);
        renderer.bones.push_back(bone ? bone : &AddPivot(group, *renderer.bones[group.parent]));
    }
    return renderer;
}

Model Model::With(const ModelBuilder& extra, std::string_view group) const {
    Model copy = *this;
    copy.groups_[&GroupNamed(group) - groups_.data()].parts.Add(extra);
    // The copied caches point to meshes without the new parts, so they are dropped and built again
    // on demand.
    copy.groupMeshes_.clear();
    copy.skinned_ = {};
    copy.boxPerBone_ = nullptr;
    return copy;
}

const Model::Group& Model::GroupNamed(std::string_view name) const {
    const auto found = std::ranges::find(groups_, name, &Group::name);
    if (found == groups_.end())
        throw AssetError(fmt::format("A model lacks the group \"{}\"", name));
    return *found;
}

ModelBuilder Model::Flattened() const { return Flatten(groups_); }

} // namespace Drevolt
