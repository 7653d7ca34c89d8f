/*
 * Keeps for each renderer a Drawable of what was last drawn, and decides when its shadow may be
 * kept from frame to frame. Enabling adds the renderer to the Stage; Refresh then compares the
 * object with `drawn_`, describes it anew if needed, and reports areas whose kept shadows must be
 * wiped and things newly at rest. Skinned renderers replace the bounds and the pose with ones
 * worked out bone by bone.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/stage.h"

namespace Drevolt {
namespace {

// A kept shadow is costly to take back, so a thing must first show that it is no bullet, or no car at a crossing.
constexpr int kFramesToRestWhenNew = 30;
constexpr int kFramesToRestAfterMoving = 600;
constexpr float kScenerySize = 8; ///< m across; anything larger is taken to be at rest until it moves

} // namespace

Renderer::Renderer(std::shared_ptr<Mesh> shownMesh, std::shared_ptr<Material> material) : mesh(std::move(shownMesh)) {
    WakeEarly();
    if (material)
        materials.push_back(std::move(material));
}

void Renderer::SetMaterial(std::shared_ptr<Material> material, int index) {
    materials.resize(std::max<std::size_t>(materials.size(), index + 1));
    materials[index] = std::move(material);
}

Material& Renderer::OwnMaterial(int index) {
    materials.resize(std::max<std::size_t>(materials.size(), index + 1));
    owned_.resize(materials.size());
    std::shared_ptr<Material>& material = materials[index];
    // A slot is copied unless it still holds the copy made here, so a second call returns the same
    // material, and one after SetMaterial copies again. Null needs its own test: an empty slot
    // would equal an owner that was never set, and the return would dereference null.
    if (!material || owned_[index].lock() != material) {
        material = std::make_shared<Material>(material ? *material : Material{});
        owned_[index] = material;
    }
    return *material;
}

Bounds Renderer::WorldBounds() const {
    return mesh && !mesh->bounds.IsEmpty() ? mesh->bounds.Transformed(Self().Matrix()) : Bounds{};
}

bool Renderer::IsVisible() const {
    if (!IsRunning())
        return false;
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(GetService<Stage>().cameras, [&](const Camera* camera) {
        return camera->Accepts(Self().Layer(), bounds) &&
               Frustum(camera->ProjectionMatrix() * camera->ViewMatrix()).Touches(bounds);
    });
}

void Renderer::FindPose(Drawable& into) const {
    into.pose.assign(1, Self().Matrix());
    into.skinned = false;
}

void Renderer::Describe(Drawable& into) const {
    if (into.mesh != mesh)
        into.mesh = mesh;
    // Points into this renderer, so the description must not be used for its materials after the
    // renderer is gone.
    into.materials = &materials;
    into.bounds = WorldBounds();
    into.layer = Self().Layer();
    into.shadows = shadows;
    into.range = range;
    into.distantMesh = distantMesh;
    into.distantFrom = distantFrom;
    FindPose(into);
}

void Renderer::OnEnable() {
    GetService<Stage>().renderers.Add(*this);
    restsFromFrame_ = Time::FrameCount() + kFramesToRestWhenNew;
}

void Renderer::OnDisable() {
    Stage& stage = GetService<Stage>();
    stage.renderers.Remove(*this);
    if (drawn_.atRest)
        stage.staleShadows.push_back(drawn_.bounds);
    // Forgetting the last description makes Refresh treat the object as new when it is enabled
    // again. `hasMoved_` stays as it was, so large scenery that has once moved no longer rests at
    // once.
    drawn_ = {};
}

const Drawable& Renderer::Refresh(std::vector<Bounds>& staleShadows, std::vector<const Drawable*>& arrivals) {
    const Bounds oldBounds = drawn_.bounds;
    const bool wasAtRest = drawn_.atRest;
    // Must be worked out before Describe overwrites `drawn_`. The mesh is tested first because the
    // pose is still empty before the first description.
    const bool moved = drawn_.mesh && drawn_.pose[0] != Self().Matrix();
    const bool changed = moved || drawn_.mesh != mesh || (mesh && drawnRevision_ != mesh->revision) ||
                         drawn_.shadows != shadows || drawn_.layer != Self().Layer();
    if (wasAtRest && !changed)
        return drawn_;

    Describe(drawn_);
    drawnRevision_ = mesh ? mesh->revision : 0;
    if (moved) {
        hasMoved_ = true;
        restsFromFrame_ = Time::FrameCount() + kFramesToRestAfterMoving;
    }
    // Bounds that are not empty imply a mesh, so the order of these tests is what keeps
    // `mesh->dynamic` from reading through null.
    const bool canRest = !drawn_.bounds.IsEmpty() && shadows != ShadowMode::Off && !drawn_.skinned && !mesh->dynamic;
    // A house 12 m across rests on its first refresh and a 2 m crate after 30 frames. Once either
    // has moved, it waits 600 frames from its latest move.
    drawn_.atRest = canRest && (Time::FrameCount() >= restsFromFrame_ ||
                                (!hasMoved_ && Length(drawn_.bounds.Size()) > kScenerySize));
    // A shadow that is only added can be drawn over what is kept; one that changes or goes must be wiped first.
    if (wasAtRest)
        staleShadows.push_back(oldBounds);
    // The last case is a thing that changed without moving, such as a new mesh revision. Its old
    // area is already listed, so the new one is added only if it reaches outside.
    if (drawn_.atRest && !wasAtRest)
        arrivals.push_back(&drawn_);
    else if (drawn_.atRest && !(oldBounds.Contains(drawn_.bounds.min) && oldBounds.Contains(drawn_.bounds.max)))
        staleShadows.push_back(drawn_.bounds);
    return drawn_;
}

Mat4 SkinnedMeshRenderer::BonePose(std::size_t bone) const {
    // A missing bone falls back to the object's own matrix, which leaves its vertices where they
    // were bound.
    return bone < bones.size() && bones[bone] ? bones[bone]->Matrix() * mesh->bindPoses[bone] : Self().Matrix();
}

const std::vector<Bounds>& SkinnedMeshRenderer::BoundsByBone() const {
    // Measured once per mesh and not per revision. The weak pointer gives null once the old mesh
    // is gone, so a new one at the same address is not mistaken for it.
    if (measuredMesh_.lock() == mesh)
        return boundsByBone_;
    measuredMesh_ = mesh;
    boundsByBone_.assign(mesh->bindPoses.size(), {});
    for (std::size_t vertex = 0; vertex < mesh->skin.size(); ++vertex)
        boundsByBone_.at(mesh->skin[vertex].bones[0]).Include(mesh->positions[vertex]);
    return boundsByBone_;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!HasSkin())
        return Renderer::WorldBounds();
    Bounds bounds;
    const std::vector<Bounds>& byBone = BoundsByBone();
    // These boxes are in mesh space, and BonePose includes the bind pose, so each goes straight to
    // the world.
    for (std::size_t bone = 0; bone < byBone.size(); ++bone)
        if (!byBone[bone].IsEmpty())
            bounds.Include(byBone[bone].Transformed(BonePose(bone)));
    return bounds;
}

void SkinnedMeshRenderer::FindPose(Drawable& into) const {
    if (!HasSkin())
        return Renderer::FindPose(into);
    into.skinned = true;
    into.pose.resize(std::min<std::size_t>(mesh->bindPoses.size(), Mesh::kMaxBones));
    for (std::size_t bone = 0; bone < into.pose.size(); ++bone)
        into.pose[bone] = BonePose(bone);
}

} // namespace Drevolt
