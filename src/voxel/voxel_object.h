// A building that breaks.
#pragma once

#include "engine/scene/component.h"

namespace Brikkel {

class VoxelObject : public Drevolt::Component {
public:
    bool destructible = true;
    bool CustomParticlePos = false;
    Drevolt::Vec3 ParticlePos;

    virtual void AddDestruction(float strength, Drevolt::Vec3 point, Drevolt::Vec3 normal) = 0;
};

} // namespace Brikkel
