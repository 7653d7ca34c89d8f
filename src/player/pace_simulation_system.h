// The springs that carry the player's camera and weapon.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class PaceSimulationSystem : public Component {
public:
    virtual void ApplyScreenshake(float magnitude, int iterations) = 0;
};

} // namespace Drevolt
