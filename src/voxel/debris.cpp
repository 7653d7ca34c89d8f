/*
 * Turns lists of voxels into debris bodies, each with a child that carries the mesh and a convex
 * collider. Fragments are meshed at once, wait inactive, and can be copied, reset, or sent back to
 * a pool after a delay. Cut-out pieces are meshed either at once or through a builder whose result
 * a routine collects on a later frame.
 */
#include "voxel/debris.h"

#include "core/layers.h"
#include "engine/data/log.h"
#include "voxel/voxel_model_manager.h"

namespace Brikkel {
namespace {

void AddBodyChild(Object& debris, const VoxelMesh& shape, std::shared_ptr<Material> material) {
    debris.SetLayer(Layers::kDebris);
    Object& child = debris.AddChild("VoxelModel 1", {}, kGridRotation);
    child.Add<MeshRenderer>(shape.mesh, std::move(material));
    child.Add<MeshCollider>(shape.collision, MeshForm::Convex);
}

/// Too small to be worth a job. The hull is left for the origin to prepare, together with all its others.
VoxelMesh MeshFragment(std::span<const ListedVoxel> voxels, const VoxelObject& origin) {
    VoxelMesh shape = BuildMesh(VoxelRenderJobSafe::Run(FragmentGrid(voxels)),
                                {.useUvData = origin.useUVData, .optimizeMesh = origin.optimizeMesh});
    if (!shape.IsEmpty())
        shape.collision = std::make_shared<CollisionMesh>(*shape.mesh);
    return shape;
}

} // namespace

void VoxelFragment::BuildObject(std::span<const ListedVoxel> data, std::shared_ptr<const std::vector<int>> _frag,
                                std::shared_ptr<Material> material, VoxelObject& origin, const std::string& meshKey) {
    const auto build = [&] { return MeshFragment(data, origin); };
    // The key must tell apart the voxels and the origin's two mesh options, since fragments that
    // share it share one mesh.
    shape_ = meshKey.empty()
                 ? build()
                 : VoxelModelManager::Cached(&VoxelModelManager::voxelFragmentMeshDictionary, meshKey, build);
    if (shape_.IsEmpty()) {
        Log::Error("Meshbuilder returned invalid fragment Mesh!");
        Self().Destroy();
    }
    fragment = std::move(_frag);
    material_ = std::move(material);
    voxOrigin = origin;
    startPosition = Position();
    Self().SetActive(false);
    AddBodyChild(Self(), shape_, material_);
}

VoxelFragment& VoxelFragment::Copy() const {
    Object& object = Object::Create(Self().name);
    object.SetActive(false);
    VoxelFragment& copy = object.Add<VoxelFragment>();
    copy.startPosition = startPosition;
    copy.voxOrigin = voxOrigin;
    copy.fragment = fragment;
    copy.key = key;
    copy.shape_ = shape_;
    copy.material_ = material_;
    AddBodyChild(object, shape_, material_);
    // Only the mass carries over from the body. `isDes` is not copied, so a copy starts with no
    // return due.
    if (const RigidBody* body = Get<RigidBody>())
        object.Add<RigidBody>(body->Mass());
    return copy;
}

void VoxelFragment::SetDes() {
    // A repeated call does not restart the timer: after calls at 0 s and 3 s, the piece still goes
    // back at 5 s.
    if (!std::exchange(isDes, true))
        Invoke("Recycle", kLifetime, [this] { Recycle(); });
}

void VoxelFragment::Recycle() {
    // A direct call can come before the timer fires. Left pending, the timer would recycle the
    // piece a second time.
    CancelInvoke("Recycle");
    if (VoxelModelManager::Instance)
        VoxelModelManager::Instance->AddNewFxInPool(*this);
    else
        Self().Destroy();
    // Lets a later `SetDes` schedule a return again.
    isDes = false;
}

void VoxelFragment::ResetFrag() {
    Self().SetActive(false);
    Self().SetPose(startPosition, {});
}

void VoxelStruct::BuildObject(std::span<const ListedVoxel> data, std::shared_ptr<Material> material, bool useDelay,
                              VoxelObject* origin) {
    // Set before the mesh is taken, because `TakeMesh` removes the component when there is no
    // origin.
    voxOrigin = origin;
    const MeshOptions options{.collision = MeshForm::Convex};
    if (useDelay) {
        builder.StartMeshDrawing(FragmentGrid(data), options);
        StartRoutine(BuildModel(std::move(material)));
    } else {
        TakeMesh(BuildMesh(VoxelRenderJob::Run(FragmentGrid(data), false), options), std::move(material));
    }
}

Routine VoxelStruct::BuildModel(std::shared_ptr<Material> material) {
    co_await NextFrame();
    TakeMesh(builder.GetVoxelObject(), material);
    // Read only after the wait, so `holeIsShown` can still be set once `BuildObject` has returned.
    Self().SetActive(holeIsShown);
}

void VoxelStruct::TakeMesh(const VoxelMesh& shape, std::shared_ptr<Material> material) {
    if (shape.IsEmpty()) {
        Self().Destroy();
        return;
    }
    AddBodyChild(Self(), shape, std::move(material));
    if (!voxOrigin)
        Remove();
}

} // namespace Brikkel
