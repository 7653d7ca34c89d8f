// The pieces that break off a voxel model. Each is a body with one child that shows its mesh and has its hull.
#pragma once

#include "engine/render/renderer.h"
#include "voxel/mesh_builders.h"

namespace Brikkel {

class VoxelObject;

/// Of a model's or a fragment's child: it stands the grid's z axis upright.
inline const Quat kGridRotation = FromEuler(-90, 0, 0);

/// A piece that was cut beforehand. It waits, inactive, in its slot or in the pool.
class VoxelFragment : public Component {
public:
    static constexpr float kLifetime = 5; ///< s that one from the pool lies about

    Vec3 startPosition; ///< where a reset puts it
    Ref<VoxelObject> voxOrigin;
    std::shared_ptr<const std::vector<int>> fragment; ///< its voxels in the origin's grid
    bool isDes = false;                               ///< it is due to return to the pool
    std::string key;                                  ///< of that pool

    /// Fragments with the same `meshKey` share a mesh, unless the key is empty.
    void BuildObject(std::span<const ListedVoxel> data, std::shared_ptr<const std::vector<int>> _frag,
                     std::shared_ptr<Material> material, VoxelObject& origin, const std::string& meshKey);
    VoxelFragment& Copy() const; ///< inactive, without a parent
    std::shared_ptr<const CollisionMesh> Hull() const { return shape_.collision; }

    void SetDes(); ///< returns it to the pool after `kLifetime`
    void Recycle();
    void ResetFrag();

private:
    VoxelMesh shape_;
    std::shared_ptr<Material> material_;
};

/// A piece that a hit has cut out. Unless it has an origin whose reset must find it, the component goes once it is
/// built.
class VoxelStruct : public Component {
public:
    Ref<VoxelObject> voxOrigin;
    bool holeIsShown = false; ///< until then, a piece that was built with a delay hides itself

    void BuildObject(std::span<const ListedVoxel> data, std::shared_ptr<Material> material, bool useDelay,
                     VoxelObject* origin);

private:
    Routine BuildModel(std::shared_ptr<Material> material);
    void TakeMesh(const VoxelMesh& shape, std::shared_ptr<Material> material);

    MeshBuilder builder;
};

} // namespace Brikkel
