// The components that show a mesh.
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Drevolt {

enum class ShadowMode { Off, On, TwoSided, ShadowsOnly };

/// A mesh as it stands in the world in one frame.
struct Drawable {
    std::shared_ptr<const Mesh> mesh;
    const Materials* materials = nullptr;
    std::vector<Mat4> pose; ///< mesh space to world: one matrix, or one for each bone
    Bounds bounds;
    int layer = 0;
    ShadowMode shadows = ShadowMode::On;
    Vec2 range{0, INFINITY};
    std::shared_ptr<const Mesh> distantMesh;
    float distantFrom = INFINITY;
    bool skinned = false;
    bool atRest = false; ///< its shadow is kept from frame to frame
};

/// Shown while it is enabled. A disabled one still holds its mesh.
class Renderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    /// One for each run of `Mesh::materialStarts`. They are shared; a missing one is plain lit.
    Materials materials;
    ShadowMode shadows = ShadowMode::On;
    /// It is drawn from the first of these distances up to the second; see `Camera::ApparentDistance`. Two renderers
    /// with the same bounds and ranges that meet are two levels of detail.
    Vec2 range{0, INFINITY};
    /// Shown in place of `mesh` from this far on (see `Camera::ApparentDistance`), with its materials and bones.
    std::shared_ptr<Mesh> distantMesh;
    float distantFrom = INFINITY;

    void SetMaterial(std::shared_ptr<Material> material, int index = 0);
    /// A material that can be changed without changing any other renderer's look.
    Material& OwnMaterial(int index = 0);

    /// Empty without a mesh.
    virtual Bounds WorldBounds() const;
    /// Whether a running camera has it in view. Needs no display.
    bool IsVisible() const;

    /// Fills in all but `atRest`. Works on inactive objects too.
    void Describe(Drawable& into) const;

protected:
    Renderer(std::shared_ptr<Mesh> shownMesh, std::shared_ptr<Material> material);
    virtual void FindPose(Drawable& into) const;

private:
    friend class Stage;

    void OnEnable() override;
    void OnDisable() override;
    const Drawable& Refresh(std::vector<Bounds>& staleShadows, std::vector<const Drawable*>& arrivals);

    std::vector<std::weak_ptr<Material>> owned_;
    Drawable drawn_;
    std::uint32_t drawnRevision_ = 0;
    std::int64_t restsFromFrame_ = 0;
    bool hasMoved_ = false;
};

class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(std::shared_ptr<Mesh> shownMesh = {}, std::shared_ptr<Material> material = {})
        : Renderer(std::move(shownMesh), std::move(material)) {}
};

/// A mesh that follows bones, in one draw for each material.
class SkinnedMeshRenderer : public Renderer {
public:
    explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> shownMesh = {}, std::shared_ptr<Material> material = {})
        : Renderer(std::move(shownMesh), std::move(material)) {}

    /// One for each of the mesh's `bindPoses`. The vertices of a missing bone stay at rest on this object.
    Refs<Object> bones;

    Bounds WorldBounds() const override;

private:
    void FindPose(Drawable& into) const override;
    bool HasSkin() const { return mesh && !mesh->skin.empty() && !mesh->bindPoses.empty(); }
    Mat4 BonePose(std::size_t bone) const;
    const std::vector<Bounds>& BoundsByBone() const;

    mutable std::vector<Bounds> boundsByBone_; ///< in mesh space, for `measuredMesh_`
    mutable std::weak_ptr<const Mesh> measuredMesh_;
};

} // namespace Drevolt
