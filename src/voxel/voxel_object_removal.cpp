// The ways in which a hit takes voxels out of the grid, and the debris of each.
#include "core/layers.h"
#include "voxel/voxel_model_manager.h"

namespace Brikkel {
namespace {

constexpr float kFurthestSquared = 999; ///< voxels squared; no reach goes beyond it
constexpr float kDustLifetime = 3;      ///< s
constexpr float kCubeAngularDrag = 0.05f;

/// Rounds down, and stays an `int` for any strength.
int WholeCount(float amount) { return int(Clamp(amount, 0, 1e9f)); }

} // namespace

float VoxelObject::Reach(const Hit& hit) const {
    return hit.overrideMax == kOwnReach ? destructionGS->maxVoxelDistance : hit.overrideMax;
}

/// Nearest first, and of two that are as near, the lower index.
std::vector<int> VoxelObject::NearestVoxels(Vec3 point, float maxDistance, int count) const {
    // The box is one voxel wider than the reach on each side, because it is cut to whole cells;
    // the exact test follows in the loop. A reach of 10 gives a radius of 11, an infinite one
    // about 32.6.
    const float radius = std::min(maxDistance, std::sqrt(kFurthestSquared)) + 1;
    // One infinite or NaN part makes the whole sum so, and such a value has no defined conversion
    // to int below.
    if (!std::isfinite(point.x + point.y + point.z + radius))
        return {};
    // Clamped while still float, so that a point far outside cannot overflow the int. With point.x
    // at 5.5 and a reach of 10, -5.5 becomes 0 and 17.5 becomes an excluded 17, so cells 0 to 16
    // are looked at.
    const Int3 from = glm::clamp(point - radius, Vec3(0), Vec3(data.Size));
    const Int3 to = glm::clamp(point + radius + 1.0f, Vec3(0), Vec3(data.Size));
    std::vector<std::pair<float, int>> found;
    for (Int3 cell = from; cell.z < to.z; ++cell.z) {
        for (cell.y = from.y; cell.y < to.y; ++cell.y) {
            for (cell.x = from.x; cell.x < to.x; ++cell.x) {
                const int index = data.IndexOf(cell);
                if (!data.Blocks[index].active)
                    continue;
                const float squared = DistanceSquared(point, cell);
                // The root is compared and not the square, so that a negative maxDistance matches
                // nothing.
                if (squared < kFurthestSquared && std::sqrt(squared) <= maxDistance)
                    found.emplace_back(squared, index);
            }
        }
    }
    // count must not be negative: as a std::size_t it would turn huge and let through whatever was
    // found.
    std::vector<int> nearest(std::min(std::size_t(count), found.size()));
    std::ranges::partial_sort(found, found.begin() + std::ssize(nearest));
    for (std::size_t i = 0; i < nearest.size(); ++i)
        nearest[i] = found[i].second;
    return nearest;
}

int VoxelObject::GetNearestVoxel(Vec3 point, float maxDistance) const {
    const std::vector<int> nearest = NearestVoxels(point, maxDistance, 1);
    return nearest.empty() ? -1 : nearest.front();
}

// Starts at a random direction and takes the others in turn, so -1 means that no neighbour is
// active. The state of the voxel itself is not looked at, which lets CutCluster ask about a cell
// it has just cleared.
int VoxelObject::GetRandomNeighboar(int voxel) const {
    constexpr int kDirections = std::size(kSteps);
    const int first = Random::Index(0, kDirections);
    for (int turn = 0; turn < kDirections; ++turn) {
        const Int3 cell = data.PositionOf(voxel) + kSteps[(first + turn) % kDirections];
        if (data.Contains(cell) && data.Blocks[data.IndexOf(cell)].active)
            return data.IndexOf(cell);
    }
    return -1;
}

// The hit is a copy because the routine goes on after a co_await, when the caller's may be gone.
Routine VoxelObject::RemoveVoxels(Hit hit) {
    const int removalCount = WholeCount(Budget(hit));
    for (const int voxel : NearestVoxels(Grid().PointToLocal(hit.point), Reach(hit), removalCount)) {
        // Colour and cube are both taken from the block, so they must come before ClearVoxel
        // empties it. LastColor ends up as that of the furthest voxel removed, and tints the dust.
        LastColor = data.Blocks[voxel]._color32;
        if (destructionType == DestructionType::ActiveVoxelRemoval)
            SpawnCube(voxel, hit);
        ClearVoxel(voxel);
    }
    if (delayRecalculation)
        co_await NextFrame();
    if (!particle || removalCount == 0)
        co_return;
    Object& dust = particle.Instantiate(CustomParticlePos ? ParticlePos : hit.point, RotationBetween(kUp, hit.normal));
    if (ParticleSystem* system = dust.GetInTree<ParticleSystem>())
        system->startColor = Unpack(LastColor);
    dust.DestroyAfter(kDustLifetime);
}

void VoxelObject::SpawnCube(int voxel, const Hit& hit) {
    Object& cube = NewDebris("Cube", data.PositionOf(voxel));
    cube.SetActive(!delayRecalculation);
    const VoxelData single(Int3(1), {data.Blocks[voxel]});
    cube.Add<MeshRenderer>(BuildMesh(VoxelRenderJobSafe::Run(single), {}).mesh, material);
    cube.Add<BoxCollider>();
    RigidBody& body = AddDebrisBody(cube, 1);
    body.drag = 0;
    body.angularDrag = kCubeAngularDrag;
    Release(body, hit);
}

// Spends the budget on clusters until it is used up or no voxel is left in reach. The nearest
// voxel is looked up anew for each cluster, since the last one changed the grid. Voxels are
// cleared before the wait, so another hit in between cannot take them too.
Routine VoxelObject::CutOutFragments(Hit hit) {
    const Vec3 localPoint = Grid().PointToLocal(hit.point);
    const int removalCount = WholeCount(Budget(hit));
    for (int spent = 0; spent < removalCount; ++spent) {
        const int size = ClusterSize(hit);
        const int first = GetNearestVoxel(localPoint, Reach(hit));
        if (first < 0)
            break;
        std::vector<ListedVoxel> fragmentArray = CutCluster(first, size);
        if (delayRecalculation)
            co_await NextFrame();
        // Together with the loop's own ++spent, a cluster costs its size plus one: a budget of 10
        // and clusters of 4 give 5, then 10, so two clusters. The extra one also ends the loop
        // when clusters come out empty. The last cluster may exceed the budget.
        spent += int(fragmentArray.size());
        if (!fragmentArray.empty())
            SpawnCluster(std::move(fragmentArray), hit);
    }
}

int VoxelObject::ClusterSize(const Hit& hit) const {
    // Halves round to the even number: at a scale of 0.5 a strength of 5 gives 2.5 and so 2, and
    // one of 7 gives 3.5 and so 4. A strength of 1 gives 0, an empty cluster.
    return relativeSize ? WholeCount(std::nearbyint(hit.strength * destructionFRS->relativeFragmentScale))
                        : Random::Index(destructionFNRS->minFragmentSize, destructionFNRS->maxFragmentSize);
}

/// A random walk from voxel to voxel, which may end early in a corner.
std::vector<ListedVoxel> VoxelObject::CutCluster(int first, int size) {
    std::vector<ListedVoxel> cluster;
    for (int voxel = first; int(cluster.size()) < size;) {
        // The first voxel is taken as it is; later ones are neighbours of the last. Cleared voxels
        // are inactive, so the walk cannot cross its own trail.
        if (!cluster.empty() && (voxel = GetRandomNeighboar(voxel)) < 0)
            break;
        cluster.push_back(ListVoxel(data, voxel));
        ClearVoxel(voxel);
    }
    return cluster;
}

void VoxelObject::SpawnCluster(std::vector<ListedVoxel> voxels, const Hit& hit) {
    Object& piece = NewDebris(Self().name + " Fragment", GetMinV3(voxels));
    piece.Add<VoxelStruct>().BuildObject(voxels, material, delayRecalculation, isResetable ? this : nullptr);
    Release(AddDebrisBody(piece, voxels.size()), hit);
}

Routine VoxelObject::BreakOffPooledFragments(Hit hit) {
    // With the default radii of 2 and 5 a fragment costs 3.5, so a budget of 30 pays for 8.
    const float fragmentCost = (destructionPFS->fragSphereRadiusMin + destructionPFS->fragSphereRadiusMax) / 2;
    const int removalCount = WholeCount(Budget(hit) / fragmentCost);
    if (removalCount < 1)
        co_return;
    // Broken slots are emptied in a copy, not left out, so that positions in the list still are
    // slot numbers.
    Refs<Object> standing = fragmentsT;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot)
        if (slots_[slot].broken)
            standing[slot] = nullptr;
    fragmentBuilder =
        std::make_unique<FragmentBuilder>(standing, std::min(removalCount, int(standing.size())), hit.point);
    if (delayRecalculation)
        co_await NextFrame();
    if (!fragmentBuilder)
        co_return; // disposed of meanwhile

    const float reach = Reach(hit);
    for (const int slot : std::exchange(fragmentBuilder, nullptr)->GetFragments())
        if (slot >= 0 && fragmentsT[slot] && DistanceSquared(fragmentsT[slot]->Position(), hit.point) <= reach * reach)
            BreakOffPooled(slot, hit);
    ShowPooledDust(hit);
}

void VoxelObject::BreakOffPooled(int slot, const Hit& hit) {
    ClearSlot(slot);
    const std::string key = PoolKey(slot);
    VoxelFragment* fragment = VoxelModelManager::Instance ? VoxelModelManager::Instance->GetFxInPool(key) : nullptr;
    if (!fragment)
        return; // nothing was preloaded: the hole is all there is to see
    fragment->voxOrigin = this;
    fragment->key = key;
    fragment->startPosition = Position();
    Object& object = fragment->Self();
    object.SetParent(nullptr);
    object.SetPose(fragmentsT[slot]->Position(), DebrisRotation());
    object.SetLocalScale(Vec3(objectScale));
    RigidBody* body = object.Get<RigidBody>();
    if (body) {
        body->SetMass(VoxelMass() * float(fragment->fragment->size()));
        ApplyBodySettings(*body);
        // Comes after ApplyBodySettings, so that zero drag has the last word.
        body->drag = body->angularDrag = 0;
    }
    object.SetActive(true);
    if (body) {
        Launch(*body, Impulse(hit));
        fragment->SetDes();
    }
}

void VoxelObject::ShowPooledDust(const Hit& hit) {
    // Runs once the pieces are gone, so the dust takes the colour of the nearest voxel still
    // standing. If none is in reach, LastColor keeps its earlier value.
    if (const int voxel = GetNearestVoxel(Grid().PointToLocal(hit.point), Reach(hit)); voxel >= 0)
        LastColor = data.Blocks[voxel]._color32;
    if (!particle || !VoxelModelManager::Instance)
        return;
    if (ParticleSystem* dust = VoxelModelManager::Instance->GetParticleSystemInPool()) {
        dust->Self().SetPose(ParticlePos, RotationBetween(kUp, hit.normal));
        dust->startColor = Unpack(LastColor);
        dust->Self().SetActive(true);
    }
}

// An inactive object marks a slot that still stands. Breaking it off activates it, which keeps a
// later hit from taking it again.
void VoxelObject::BreakOffSlots(const Hit& hit) {
    const float reach = Reach(hit);
    std::vector<std::pair<float, int>> waiting;
    for (int slot = 0; slot < int(fragmentsT.size()); ++slot) {
        const Object* object = fragmentsT[slot];
        // A slot read from a fragment file is only a place, with no piece to break off.
        if (!object || object->IsActive() || !object->Get<VoxelFragment>())
            continue;
        if (const float squared = DistanceSquared(object->Position(), hit.point); squared <= reach * reach)
            waiting.emplace_back(squared, slot);
    }
    std::ranges::sort(waiting);

    // Counted in voxels, and the last piece may overdraw it: with 30 to spend and slots of 20, two
    // break off and left ends at -10.
    int left = WholeCount(Budget(hit));
    for (auto next = waiting.begin(); next != waiting.end() && left > 0; ++next) {
        const int slot = next->second;
        ClearSlot(slot);
        left -= int(slots_[slot].voxels->size());
        Object& object = *fragmentsT[slot];
        object.Get<VoxelFragment>()->startPosition = object.Position();
        object.SetParent(nullptr);
        object.SetRotation(DebrisRotation());
        // A slot with a VoxelFragment must also have a RigidBody.
        RigidBody& body = *object.Get<RigidBody>();
        ApplyBodySettings(body);
        object.SetActive(true);
        Launch(body, Impulse(hit));
    }
}

// Marks the slot, so that BreakOffPooledFragments no longer offers it to a builder, and switches
// its voxels off with their colours kept.
void VoxelObject::ClearSlot(int slot) {
    slots_[slot].broken = true;
    for (const int voxel : *slots_[slot].voxels) {
        LastColor = data.Blocks[voxel]._color32;
        ClearVoxel(voxel, true);
    }
}

void VoxelObject::ClearVoxel(int voxel, bool keepColor) {
    if (keepColor)
        data.Blocks[voxel].active = false;
    else
        data.Blocks[voxel] = {};
    // The removals above all pass through here, so that the list names the cells that were taken;
    // a block changed directly would be missing from it.
    keptCells_.removed.push_back(voxel);
}

// Takes the grid's fixed turn off again: if the grid stands at R * kGridRotation, the result is R.
Quat VoxelObject::DebrisRotation() const { return Grid().Rotation() * Inverse(kGridRotation); }

Object& VoxelObject::NewDebris(std::string name, Vec3 gridPosition) const {
    Object& debris = Object::Create(std::move(name));
    debris.SetLayer(Layers::kDebris);
    debris.SetPose(Grid().PointToWorld(gridPosition), DebrisRotation());
    debris.SetLocalScale(Vec3(objectScale));
    return debris;
}

RigidBody& VoxelObject::AddDebrisBody(Object& debris, std::size_t voxels) const {
    RigidBody& body = debris.Add<RigidBody>(VoxelMass() * float(voxels));
    body.drag = drag;
    body.angularDrag = angularDrag;
    body.interpolate = interpolation;
    return body;
}

// The impulse is worked out at once, even for a body that is held back, because the hit may not
// outlive the call.
void VoxelObject::Release(RigidBody& body, const Hit& hit) {
    if (delayRecalculation)
        activateOnRecalculation.push_back({body, Impulse(hit)});
    else
        Launch(body, Impulse(hit));
}

// Old motion is wiped first, so the speed afterwards comes from the impulse alone.
void VoxelObject::Launch(RigidBody& body, Vec3 impulse) {
    body.SetVelocity({});
    body.SetAngularVelocity({});
    body.AddForce(impulse, ForceKind::Impulse);
}

} // namespace Brikkel
