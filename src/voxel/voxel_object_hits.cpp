// The queue of hits, the course of one hit, and the reset that undoes them all.
#include <fmt/format.h>

#include "engine/data/log.h"
#include "voxel/sound_manager.h"
#include "voxel/voxel_model_manager.h"

namespace Brikkel {
namespace {

constexpr float kSoftestCrash = 0.1f;
constexpr float kLoudestCrash = 2;

} // namespace

void VoxelObject::AddDestruction(float strength, Vec3 point, Vec3 normal, float overrideMax) {
    if (!destructible || data.Blocks.empty())
        return;
    destructionAction.push_back({strength, point, normal, overrideMax});
    // The flag is set before the routine starts, and only the hit that finds it false starts one;
    // later hits just join the queue.
    if (!std::exchange(DestructionQueue, true))
        queueRoutine_ = StartRoutine(StartDestruction());
}

void VoxelObject::OnVoxelCollision(const Contact& collision, float _collisionScale) {
    const float relativeVel = Length(collision.relativeVelocity) * _collisionScale; // the strength of the blow
    AddDestruction(relativeVel, collision.point, collision.normal);
}

// For use once the routines have ended, since they can no longer clear this state themselves. If
// `DestructionQueue` stayed true, `AddDestruction` would never start the queue again.
void VoxelObject::AbandonHits() {
    destructionAction.clear();
    DestructionQueue = false;
    destructionCount = 0;
    fragmentBuilder.reset();
}

Routine VoxelObject::StartDestruction() {
    while (!destructionAction.empty()) {
        const Hit hit = destructionAction.front();
        destructionAction.pop_front();
        ComputeCollision(hit);
        // Waits a frame even after a hit that was too weak, so at most one hit is taken from the
        // queue in a frame.
        do
            co_await NextFrame();
        while (!GetCanNextDestruction());
    }
    DestructionQueue = false;
}

void VoxelObject::ComputeCollision(Hit hit) {
    Trace(fmt::format("Destruction entering with strength: {}, point: {}, normal: {}, overrideMax: {}", hit.strength,
                      ToString(hit.point), ToString(hit.normal), hit.overrideMax));
    // A strength equal to the minimum is still too weak. Such a hit frees the queue at once, as no
    // `CreateDestruction` will do it.
    if (hit.strength > destructionGS->minCollisionMag)
        StartRoutine(CreateDestruction(hit));
    else
        canDestructionNext = true;
}

Routine VoxelObject::CreateDestruction(Hit hit) {
    ++destructionCount;
    canDestructionNext = false;
    // Set before the first wait: if deactivation ends this routine half way, `OnEnable` sees the
    // flag and builds the mesh again.
    meshIsStale_ = true;
    PlayCrash(hit);

    if (destructionType == DestructionType::FragmentationRemoval)
        co_await CutOutFragments(hit);
    else if (destructionType != DestructionType::PreCalculatedFragments)
        co_await RemoveVoxels(hit);
    else if (destructionPFS->useJobFragmentation)
        co_await BreakOffPooledFragments(hit);
    else
        BreakOffSlots(hit);

    needsCollapsing |= collapse;
    strengthSinceDistantMesh_ += hit.strength;
    AnnounceHit(hit);
    if (destructionCount == 0)
        co_return; // a listener has reset the model
    if (destructionGS->physicsOnCollision)
        MakeModelLoose();
    // `StartRemesh` stops a remesh that is still running, so the earlier one is waited for;
    // otherwise quick hits could keep any new mesh from being shown.
    const RoutineHandle earlierRemesh = recalculationI;
    co_await earlierRemesh.Ended();
    canDestructionNext = true;
    // Lowered before the remesh, because `TakeBuiltMesh` marks the mesh as stale while a hit is
    // being carried out.
    --destructionCount;
    // The remesh waited for may have found the grid empty and destroyed this object.
    if (!Self().IsDoomed())
        StartRemesh(false);
}

void VoxelObject::PlayCrash(const Hit& hit) const {
    if (destructionSS->collisionClip.empty() || !SoundManager::instance)
        return;
    // With a scale of 100, strength 5 gives 0.05, raised to 0.1, and strength 500 gives 5, lowered
    // to 2.
    const float volume = Clamp(hit.strength / destructionSS->soundVolumeScale, kSoftestCrash, kLoudestCrash);
    SoundManager::instance->Play(Random::Pick(destructionSS->collisionClip), "Game", true, hit.point, true, volume);
}

void VoxelObject::AnnounceHit(const Hit& hit) {
    if (destroyDestructionPercentage) {
        // With 150 of 200 voxels left this is 0.25. The `max` prevents a division by zero for a
        // model that began empty.
        destructionPercentage = 1 - float(GetVoxelCount()) / float(std::max(initialVoxelCount, 1));
        onDestructionPercentage.Emit(hit.point, hit.strength, destructionPercentage);
    } else {
        onDestruction.Emit(hit.point, hit.strength);
    }
}

void VoxelObject::ResetModel(bool removeFragments) {
    if (!isResetable) {
        constexpr std::string_view kNotResettable =
            "You can not reset a Voxel Object that is not set to be resetable. Make sure to check the resetable bool!";
        Log::Warning(kNotResettable);
        return;
    }
    if (dataCopy.Blocks.empty())
        return; // not built yet
    ForceJobDispose();
    StopRoutines();
    AbandonHits();
    // `BecomeEmpty` turns this off when the last voxel goes.
    destructible = true;
    destructionPercentage = 0;
    data = dataCopy;
    // Must come after `ForceJobDispose`, which takes the cells back from a running builder: they
    // describe the damaged grid.
    keptCells_.Forget();
    strengthSinceDistantMesh_ = INFINITY; // whole again from every side
    for (SlotState& slot : slots_)
        slot.broken = false;
    if (removeFragments)
        RemoveDebris();
    StartRemesh(false);
}

void VoxelObject::RemoveDebris() {
    if (destructionType == DestructionType::PreCalculatedFragments) {
        // These fragments are used again, so they return to their parent and are reset, while the
        // pieces of the other type are destroyed.
        for (VoxelFragment* fragment : FindAll<VoxelFragment>()) {
            if (fragment->voxOrigin == this) {
                fragment->Self().SetParent(fragmentParent);
                fragment->ResetFrag();
            }
        }
    } else if (destructionType == DestructionType::FragmentationRemoval) {
        ShowWaitingDebris(); // or the search would miss it
        for (VoxelStruct* piece : FindAll<VoxelStruct>())
            if (piece->voxOrigin == this)
                piece->Self().Destroy();
    }
}

void VoxelCollider::OnContact(const Contact& contact) {
    if (!contact.other || (onlyDetectRb && !contact.otherBody))
        return;
    // The body's object goes first, as the collider may be on a child of it. The model is then
    // sought upwards, and downwards only if that finds none.
    const Object& other = contact.otherBody ? contact.otherBody->Self() : contact.other->Self();
    VoxelObject* model = other.GetInParents<VoxelObject>();
    if (!model)
        model = other.GetInTree<VoxelObject>();
    if (model)
        model->OnVoxelCollision(contact, collisionScale);
}

} // namespace Brikkel
