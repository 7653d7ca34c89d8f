// A world with a model manager, and small models written to files of the test's own.
#pragma once

#include "bake/bake_step.h"
#include "support/world_test.h"
#include "voxel/voxel_model_manager.h"

namespace Brikkel {

inline constexpr PackedColor kRed{200, 30, 30, 255}, kBlue{30, 30, 200, 255};
using Type = VoxelObject::DestructionType;

inline VoxelData Solid(Int3 size, PackedColor color = kRed) {
    return {size, std::vector(size.x * size.y * size.z, Voxel(color, true))};
}

class VoxelTest : public WorldTest {
protected:
    VoxelTest() { Log::SetEnabled(false); }
    ~VoxelTest() override { Log::SetEnabled(true); }

    std::string Write(const std::string& name, std::string_view bytes) {
        WriteBakedFile(config.dataFolder / name, bytes);
        return config.dataFolder / name;
    }
    std::string WriteVox(const std::string& name, const std::vector<VoxelData>& models) {
        return Write(name, EncodeVox(models));
    }

    /// Not built until a frame has passed. A hit removes as many voxels as it has strength.
    VoxelObject& AddModel(const std::string& path, Type type = Type::PassiveVoxelRemoval, Vec3 position = {}) {
        VoxelObject& model = Spawn<VoxelObject>(position);
        model.path = path;
        model.destructible = true;
        model.destructionType = type;
        model.destructionGS->collisionStrength = 1;
        return model;
    }
    static Vec3 CellInWorld(const VoxelObject& model, Vec3 cell) { return model.meshFiler->Self().PointToWorld(cell); }
    void Settle(Ref<VoxelObject> model) {
        EXPECT_TRUE(RunUntil([&] { return !model || !model->DestructionQueue; }));
        Step(2);
    }
    void Hit(VoxelObject& model, float strength, Vec3 cell, Vec3 normal = kUp) {
        model.AddDestruction(strength, CellInWorld(model, cell), normal);
        Settle(model);
    }

    Ref<VoxelModelManager> manager = Spawn<VoxelModelManager>();
};

} // namespace Brikkel
