// A hit box: turns a shot, a flame or a ramming vehicle into damage, scores the shooter and writes the kill feed.
#pragma once

#include "core/layers.h"
#include "core/units/unit_brains.h"
#include "engine/physics/physics.h"

namespace Drevolt {

class bullet;

class ReceivingShots : public Component {
public:
    explicit ReceivingShots(Damageable* body = nullptr, float healthFactor = 1)
        : parent(body), multiplier(healthFactor) {}

    Ref<Damageable> parent;
    float multiplier;

    static bool IsHitboxLayer(int layer) { return Layers::IsIn(layer, Layers::kHitBoxes); }
    /// The hit box of a soldier that this collider is, if any.
    static ReceivingShots* Of(const Collider& collider);

    // Each returns whether the hit was taken.
    bool ProjectileHit(bullet& p, Vec3 position) { return Hit(p, position, false); }
    bool FireHit(bullet& p, Vec3 position) { return Hit(p, position, true); }
    bool RigidbodyHit(const RigidBody& r, Vec3 position);

private:
    bool Hit(bullet& projectile, Vec3 position, bool fire);
};

} // namespace Drevolt
