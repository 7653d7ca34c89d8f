#include "core/layers.h"

#include "engine/physics/physics.h"

namespace Drevolt {

void Layers::SetUpCollisions() {
    constexpr LayerMask kSolid = kMarkable | MaskOf(kMapEdge);
    for (const int ghost : {kWater, kSeat, kLimb, kFirstPerson, kEffects, kBackdrop})
        Physics::SetCollidingLayers(ghost, 0);
    Physics::SetCollidingLayers(kSoldier, kMarkable); // only a flyer has a body; the edge would shut him out
    Physics::SetCollidingLayers(kDebris, kSolid);
    Physics::SetCollidingLayers(kRagdoll, kSolid | MaskOf(kVehicle));
    Physics::SetCollidingLayers(kPlayer, kSolid | MaskOf(kVehicle));
}

} // namespace Drevolt
