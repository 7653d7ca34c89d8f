// Bullet holes, scorch marks and blood. Each kind is one mesh used as a ring of quads, so a mark costs four vertices
// and the newest replaces the oldest.
#pragma once

#include <array>

#include "engine/render/effects/particles.h"
#include "engine/render/mesh.h"
#include "engine/scene/template.h"

namespace Drevolt {

class PoolManager : public Component {
public:
    enum class objType { Impact, BloodBlue, BloodRed };
    static constexpr int kKinds = 3;

    /// Marks collect here and reach the mesh every few frames.
    struct PoolData {
        std::shared_ptr<Mesh> data;
        std::vector<Vec3> vertsArry, normalArry;
        std::vector<Vec2> uvArry;
        bool poolNeedsUpdating = false;
        int vertsUsed = 0; ///< only these are drawn

        void UpdatePool();
    };

    static inline Ref<PoolManager> instance;

    Template ImpactPrefab; ///< the puff of a hit
    /// `bloodDropPrefab` is the drop that a wound sheds.
    Template bloodPrefab, bloodDropPrefab, bloodDropPrefab1;
    Refs<Object> poolDrawers; ///< for each kind, an object with a renderer
    std::array<int, kKinds> VertIndex{};
    std::array<PoolData, kKinds> poolMeshData;
    Ref<ParticleSystem> BlenderParticleSystem;
    int maxVertsCount = 0; ///< of each kind

    void BattleBegins() { PoolDataInit(); }
    /// Lays a mark, a smaller one where the surface is narrow, or none.
    static void AddObj2Pool(Vec3 point, Vec3 normal, float size, objType type);
    /// Hits shed no drops of their own: blood comes with the effects that want it.
    static void CreateBloodDrop(Vec3 /*point*/, Vec3 /*baseVelocity*/, int /*team*/) {}

private:
    void OnCreate() override;
    void OnFrame() override;
    void PoolDataInit();
    static bool AllowAdd2Pool(Vec3 point, Vec3 up, Vec3 right, Vec3 normal);
    void AddDataToMeshArry(const std::array<Vec3, 4>& corners, Vec3 normal, objType type);
};

/// A falling drop that leaves a stain of its team's colour where it lands, or vanishes after a while.
class BloodParticle : public Component {
public:
    float expires = 0; ///< game time
    Vec3 velocity;     ///< m/s; set by its creator
    int team = 0;      ///< whose blood it is

protected:
    void OnStart() override;
    void OnFrame() override;
};

} // namespace Drevolt
