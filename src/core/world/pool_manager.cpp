/*
 * Lays flat marks on the scenery and turns falling blood into stains. A mark that fits the surface
 * is written into the arrays of its kind, which are then flagged; OnFrame copies flagged arrays to
 * their meshes every fifth frame while the game is playing. BattleBegins must run first, because
 * marks are dropped until the meshes exist.
 */
#include "core/world/pool_manager.h"

#include "core/flow/system_core.h"
#include "core/layers.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"

namespace Drevolt {
namespace {

// Each budget is a multiple of four, so a quad never straddles the end of the ring; 800 vertices
// make 200 marks.
constexpr std::array kVertexBudgets{800, 8000, 65532}; ///< by quality level
constexpr std::array<Vec2, 4> kCornerUvs{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
constexpr std::array kKindNames{"Impact", "BloodBlue", "BloodRed"};
constexpr int kFramesBetweenUploads = 5;
constexpr float kSpeckSize = 0.0001f; ///< m; of a quad not yet used
constexpr float kLift = 0.03f;        ///< m above the surface
constexpr float kInnerShare = 0.3f;   ///< of a mark, that must lie on the surface
constexpr float kProbeDepth = 0.23f;  ///< m

// The order must match kCornerUvs: u grows along `right` and v along `up`.
std::array<Vec3, 4> Corners(Vec3 center, Vec3 up, Vec3 right) {
    return {center - up - right, center + up - right, center + up + right, center - up + right};
}

} // namespace

void PoolManager::OnCreate() {
    instance = this;
    // A quality level beyond the table gets the last budget.
    maxVertsCount = kVertexBudgets[std::min<std::size_t>(Graphics::Quality(), kVertexBudgets.size() - 1)];
    BlenderParticleSystem = Get<ParticleSystem>();
}

void PoolManager::PoolDataInit() {
    // The flag is set so that the first UpdatePool gets past its check; with no vertices used yet,
    // it uploads an empty mesh.
    PoolData blank{.normalArry = std::vector(maxVertsCount, kUp), .poolNeedsUpdating = true};
    for (int first = 0; first < maxVertsCount; first += 4) {
        for (Vec2 uv : kCornerUvs) {
            blank.vertsArry.emplace_back(uv * kSpeckSize, 0);
            blank.uvArry.push_back(uv);
        }
    }
    for (int kind = 0; kind < kKinds; ++kind) {
        PoolData& pool = poolMeshData[kind] = blank;
        pool.data = std::make_shared<Mesh>();
        pool.data->name = std::string(kKindNames[kind]) + " mesh";
        pool.data->bounds = Bounds::Around({}, Vec3(9999)); // never culled
        pool.data->dynamic = true;
        pool.UpdatePool();
        poolDrawers[kind]->Get<Renderer>()->mesh = pool.data;
    }
    VertIndex = {};
}

void PoolManager::AddObj2Pool(Vec3 point, Vec3 normal, float size, objType type) {
    if (!instance || !instance->poolMeshData[0].data)
        return;
    const Vec3 center = point + normal * kLift;
    // The cross product with a random vector lies in the surface, which gives each mark a random
    // turn. `up` and `right` are half sides: a size of 2 gives a quad 2 m wide, or 0.6 m on the
    // second try.
    const Vec3 along = Normalized(Cross(normal, Random::InUnitSphere())) * (size / 2);
    for (const float scale : {1.0f, kInnerShare}) {
        const Vec3 up = along * scale, right = Cross(normal, up);
        if (AllowAdd2Pool(center, up, right, normal))
            return instance->AddDataToMeshArry(Corners(center, up, right), normal, type);
    }
}

// Probes from the corners of the inner part only, so the rim of a mark may hang over an edge. The
// rays start 0.03 m above the surface and run 0.23 m, so the scenery may lie up to 0.2 m lower at
// a corner.
bool PoolManager::AllowAdd2Pool(Vec3 point, Vec3 up, Vec3 right, Vec3 normal) {
    return std::ranges::all_of(Corners(point, up * kInnerShare, right * kInnerShare), [&](Vec3 corner) {
        return Physics::Raycast({corner, -normal}, kProbeDepth, Layers::kScenery).has_value();
    });
}

void PoolManager::AddDataToMeshArry(const std::array<Vec3, 4>& corners, Vec3 normal, objType type) {
    PoolData& pool = poolMeshData[int(type)];
    int& next = VertIndex[int(type)];
    std::ranges::copy(corners, pool.vertsArry.begin() + next);
    std::fill_n(pool.normalArry.begin() + next, corners.size(), normal);
    pool.poolNeedsUpdating = true;
    pool.vertsUsed = std::max(pool.vertsUsed, next + int(corners.size()));
    // In a ring of 800, the quad written at 796 brings `next` back to 0, and the following mark
    // overwrites the oldest. `vertsUsed` stays at 800 from then on.
    next = (next + int(corners.size())) % maxVertsCount;
}

void PoolManager::OnFrame() {
    if (SystemCore::instance->playing && Time::FrameCount() % kFramesBetweenUploads == 0)
        for (PoolData& pool : poolMeshData)
            pool.UpdatePool();
}

void PoolManager::PoolData::UpdatePool() {
    if (!std::exchange(poolNeedsUpdating, false))
        return;
    data->positions.assign(vertsArry.begin(), vertsArry.begin() + vertsUsed);
    data->normals.assign(normalArry.begin(), normalArry.begin() + vertsUsed);
    data->uvs.assign(uvArry.begin(), uvArry.begin() + vertsUsed);
    // Six indices stand for four vertices, so 12 indices mean that two quads are done and the next
    // starts at vertex 8. Overwritten quads keep their indices.
    for (int first = int(data->indices.size()) / 6 * 4; first < vertsUsed; first += 4)
        for (int corner : {0, 1, 2, 0, 2, 3})
            data->indices.push_back(first + corner);
    data->MarkChanged();
}

void BloodParticle::OnStart() {
    constexpr float kLifetime = 5; ///< s
    expires = Time::Now() + kLifetime;
}

void BloodParticle::OnFrame() {
    if (Time::Now() > expires)
        return Self().Destroy();
    velocity += kGravity * Time::Delta();
    const Vec3 next = Self().Position() + velocity * Time::Delta();
    // The whole step is tested, so a fast drop can't pass through the ground between two frames.
    const auto hit = Physics::CastLine(Self().Position(), next, Layers::kGround);
    if (!hit)
        return Self().SetPosition(next);
    using enum PoolManager::objType;
    PoolManager::AddObj2Pool(hit->point, hit->normal, Random::Range(0.7f, 2.5f), team ? BloodRed : BloodBlue);
    Self().Destroy();
}

} // namespace Drevolt
