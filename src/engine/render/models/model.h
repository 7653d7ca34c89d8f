// A model written in assets/models/: coloured parts, in named groups that can move. docs/engine/drawing.md has the
// form.
#pragma once

#include <map>

#include "engine/render/models/model_builder.h"

namespace Drevolt {

using Palette = std::map<std::string, Color, std::less<>>;

/// From assets/models/palettes.json.
Palette LoadPalette(std::string_view name);

class Model {
public:
    /// A piece that turns about a pivot of its own; without parts, just a named place.
    struct Group {
        std::string name;
        int parent = -1;
        Vec3 pivot;    ///< in the model's space
        Quat rotation; ///< in the model's space; turns the group's axes, not its parts
        bool hidden = false;
        ModelBuilder parts; ///< in the model's space
    };

    /// assets/models/<name>.json, built once for each set of `recolored`, which replaces the colours it names.
    static std::shared_ptr<const Model> Load(std::string_view name, const Palette& recolored = {});
    explicit Model(const Data& data, const Palette& recolored = {});

    /// The model's own parts go on `object`, and each group becomes a child of that name. Returns `object`.
    Object& AddTo(Object& object) const;
    /// One skinned mesh on `object`, with a bone for each group. Bones are found by name under `skeleton`, which stands
    /// for the model's origin, and made when missing; so several models can share one skeleton.
    /// From `boxesFrom` metres on, it is shown with a box for each bone.
    SkinnedMeshRenderer& AddSkinnedTo(Object& object, Object& skeleton, float boxesFrom = INFINITY) const;

    /// A copy with more parts, given in the model's space, in one of its groups: a hat on a head.
    Model With(const ModelBuilder& extra, std::string_view group) const;
    /// Throws `AssetError` when there is none.
    const Group& GroupNamed(std::string_view name) const;

    /// All that is not hidden, in one piece: to merge into scenery, or to `Build`.
    ModelBuilder Flattened() const;
    const std::vector<Group>& Groups() const { return groups_; } ///< the first is the model itself; parents come first
    const std::shared_ptr<Material>& SolidMaterial() const { return material_; }

private:
    Object& AddPivot(const Group& group, Object& parent) const;

    std::vector<Group> groups_;
    std::shared_ptr<Material> material_;
    mutable std::vector<ModelMesh> groupMeshes_; ///< made on first use, like `skinned_`
    mutable ModelMesh skinned_;
    mutable std::shared_ptr<Mesh> boxPerBone_; ///< made on first use too
};

} // namespace Drevolt
