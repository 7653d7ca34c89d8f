// Lets a chain of bones lag, wobble and bend under a force, on top of whatever animates them.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Drevolt {

class SpringBone : public Component {
public:
    Refs<Object> bones;    ///< from the base out, each below the one before; set before it is enabled
    Vec3 tip{0, 0.25f, 0}; ///< where the last bone ends, in its own space
    float blendWeight = 1; ///< 0 shows the plain pose
    Vec3 force;            ///< in world space; one of length 1 from the side bends each bone by about 45 degrees
    float frequency = 3;   ///< Hz of the free wobble
    float damping = 0.15f; ///< 1 comes to rest without overshooting

private:
    struct Link {
        Vec3 end, velocity;  ///< of the swinging end, in world space
        Quat plain, written; ///< the bone's local rotation before and after it was last bent
    };

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    Vec3 PlainEnd(std::size_t index) const;
    void Straighten();
    void Swing(Link& link, Vec3 base, Vec3 plainEnd) const;

    std::vector<Link> links_;
};

} // namespace Drevolt
