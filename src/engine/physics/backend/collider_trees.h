// Finds the colliders near a query. Each layer has a tree of its own and catches up with moves only when it is asked,
// so hit boxes on animated bones cost nothing in a frame whose rays look only for the ground.
#pragma once

#include <array>
#include <bit>
#include <vector>

#include "engine/physics/backend/collider_proxy.h"

namespace Drevolt {

struct QueryFilter {
    LayerMask layers = kAllLayers;
    /// Casts and overlaps pass through barriers; whatever moves passes through query-only colliders instead.
    ColliderRole skippedRole = ColliderRole::Barrier;
    const Object* skippedTree = nullptr;

    /// What stops something on these layers that belongs to `tree`.
    static QueryFilter Blocking(LayerMask layers, const Object& tree) {
        return {layers, ColliderRole::QueryOnly, &tree};
    }
    bool Accepts(const ColliderProxy& proxy) const {
        return proxy.role != skippedRole && !(skippedTree && proxy.collider.Self().IsInside(*skippedTree));
    }
};

/// A box moving along a line: a ray when the box is empty, a plain box when `reach` is zero.
struct SweptBox {
    Vec3 origin;
    Vec3 halfSize;
    Vec3 direction = kUp; ///< of length 1
    float reach = 0;
};

class ColliderTrees {
public:
    void Insert(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    void NoteMoved(ColliderProxy& proxy);

    /// Calls `visit` for every collider whose bounds the box may touch. It may shorten `box.reach` meanwhile.
    void Visit(const SweptBox& box, const QueryFilter& filter, auto&& visit) {
        const Vec3 inverse = SafeInverse(box.direction);
        for (LayerMask left = filter.layers & usedLayers_; left; left &= left - 1) {
            Layer& layer = layers_[std::countr_zero(left)];
            CatchUp(layer);
            if (layer.tree.m_root)
                VisitNode(*layer.tree.m_root, box, inverse, filter, visit);
        }
    }

private:
    struct Layer {
        btDbvt tree;
        std::vector<ColliderProxy*> moved;
    };

    static Vec3 SafeInverse(Vec3 direction);
    static void CatchUp(Layer& layer);

    static void VisitNode(const btDbvtNode& node, const SweptBox& box, Vec3 inverse, const QueryFilter& filter,
                          auto& visit) {
        const Vec3 toLow = (FromBullet(node.volume.Mins()) - box.halfSize - box.origin) * inverse;
        const Vec3 toHigh = (FromBullet(node.volume.Maxs()) + box.halfSize - box.origin) * inverse;
        const Vec3 enter = glm::min(toLow, toHigh), leave = glm::max(toLow, toHigh);
        if (!(std::max({enter.x, enter.y, enter.z, 0.0f}) <= std::min({leave.x, leave.y, leave.z, box.reach})))
            return;
        if (node.isinternal()) {
            for (const btDbvtNode* child : node.childs)
                VisitNode(*child, box, inverse, filter, visit);
        } else if (const auto& proxy = *static_cast<const ColliderProxy*>(node.data); filter.Accepts(proxy)) {
            visit(proxy);
        }
    }

    std::array<Layer, 32> layers_;
    LayerMask usedLayers_ = 0;
};

} // namespace Drevolt
