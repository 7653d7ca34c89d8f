// The view of the battlefield that is shown until the player first spawns.
#pragma once

#include "engine/render/camera.h"

namespace Drevolt {

class BackgroundCamera : public Component {
public:
    static inline Ref<BackgroundCamera> instance;

    Ref<Camera> GetCamera;
    LayerMask cullingMask = 0;

    static void Switch(bool on);

private:
    void OnCreate() override;
    void OnStart() override;
    void screenshot(); ///< lifts the curtain that hides the map while it settles
};

} // namespace Drevolt
