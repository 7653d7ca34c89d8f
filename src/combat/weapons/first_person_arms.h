// Keeps the player's hands on the item that he holds, however its moves turn it.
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

    Arm left, right;
    /// Moved by the animation: its x and y are how far the left hand has gone over to `clip` and to `bolt`.
    Ref<Object> reach;
    Ref<Object> clip, bolt;

    void Pose();

private:
    void OnLateFrame() override { Pose(); }
    void Place(const Arm& arm, Vec3 position) const;
};

} // namespace Drevolt
