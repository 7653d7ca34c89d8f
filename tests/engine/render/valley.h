// An outdoor scene that uses every kind of drawing: for judging the look by eye, and for timing it.
#pragma once

#include "engine/render/camera.h"

namespace Drevolt {

struct Valley {
    explicit Valley(bool night);
    /// Lets the smoke rise, and stops in the middle of a fight.
    void PlayToTheBlast();

    Ref<Camera> camera;
};

} // namespace Drevolt
