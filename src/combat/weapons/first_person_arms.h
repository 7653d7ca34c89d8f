// Keeps the player's hands, and the muzzle flash, on the item that he holds, however its moves turn it.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class FirstPersonArms : public Component {
public:
    struct Arm {
        Ref<Object> hand, forearm; ///< bones
        Ref<Object> grip;          ///< where the hand rests on the item; null for an arm that is not used
        Vec3 wrist;                ///< in the hand's space
        Vec3 elbow;                ///< in this object's space, out of view
    };

    /// An effect that hangs on the muzzle, which stands still, but must be seen at a place of the moving model.
    struct Pin {
        Ref<Object> effect, place;
    };

    Arm left, right;
    std::vector<Pin> pins;
    /// Moved by the animation: its x and y are how far the left hand has gone over to `clip` and to `bolt`.
    Ref<Object> reach;
    Ref<Object> clip, bolt;

private:
    void OnLateFrame() override;
    void Place(const Arm& arm, Vec3 position) const;
};

} // namespace Drevolt
