/*
 * Keeps each layer's tree in step with its colliders: a move only queues the proxy, and CatchUp
 * recomputes the queued bounds before the layer is searched.
 */
#include "engine/physics/backend/collider_trees.h"

#include <utility>

namespace Drevolt {
namespace {

constexpr float kRestingSlack = 0.01f; ///< m
constexpr float kMovingSlack = 0.25f;  ///< m of room round a collider that moves, so that it is seldom re-inserted

btDbvtVolume VolumeOf(const Bounds& bounds) { return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max)); }

} // namespace

void ColliderTrees::Insert(ColliderProxy& proxy) {
    proxy.leaf_ = layers_[proxy.layer].tree.insert(VolumeOf(Grown(proxy.bounds, Vec3{kRestingSlack})), &proxy);
    usedLayers_ |= MaskOf(proxy.layer);
}

void ColliderTrees::Remove(ColliderProxy& proxy) {
    // The layer must still be the one that Insert used, so a proxy is removed before it takes on
    // another.
    Layer& layer = layers_[proxy.layer];
    layer.tree.remove(std::exchange(proxy.leaf_, nullptr));
    if (std::exchange(proxy.awaitsQuery_, false))
        std::erase(layer.moved, &proxy);
}

void ColliderTrees::NoteMoved(ColliderProxy& proxy) {
    if (!std::exchange(proxy.awaitsQuery_, true))
        layers_[proxy.layer].moved.push_back(&proxy);
}

void ColliderTrees::CatchUp(Layer& layer) {
    while (!layer.moved.empty()) {
        ColliderProxy& proxy = *layer.moved.back();
        layer.moved.pop_back();
        // Cleared before RefreshPose, which may rebind the proxy; leaf_ is read only afterwards
        // for the same reason.
        proxy.awaitsQuery_ = false;
        proxy.RefreshPose();
        btDbvtVolume volume = VolumeOf(proxy.bounds);
        layer.tree.update(proxy.leaf_, volume, kMovingSlack);
    }
}

Vec3 ColliderTrees::SafeInverse(Vec3 direction) {
    constexpr float kNearlyZero = 1e-20f;
    // A zero component becomes 1e20 rather than infinity, which times 0 would give NaN in
    // VisitNode.
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = 1 / (std::abs(direction[axis]) < kNearlyZero ? kNearlyZero : direction[axis]);
    return direction;
}

} // namespace Drevolt
