// Turns a posed humanoid's spine, chest and head towards a point.
#pragma once

#include "engine/animation/animator.h"

namespace Drevolt {

class GazeRig {
public:
    GazeRig() = default;
    explicit GazeRig(const Animator& animator);

    void Apply(const Gaze& gaze, const Object& root);
    /// Takes the last turn back, which would otherwise pile up on a bone that no clip drives.
    void Undo();

private:
    struct Joint {
        Ref<Object> bone;
        Quat unturned; ///< local
    };

    static void Turn(Joint& joint, Quat turn, float share);

    Joint spine_, chest_, head_;
    bool applied_ = false;
};

} // namespace Drevolt
