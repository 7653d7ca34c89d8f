/*
 * Keeps its camera on a plain colour for the first half second, then restores the layers and the
 * sky; Switch turns the whole object on or off.
 */
#include "player/rig/background_camera.h"

namespace Drevolt {

void BackgroundCamera::Switch(bool on) {
    if (instance)
        instance->Self().SetActive(on);
}

void BackgroundCamera::OnCreate() {
    instance = this;
    GetCamera = Get<Camera>();
    // Saved while being emptied, for screenshot to put back.
    cullingMask = std::exchange(GetCamera->cullingMask, 0);
    GetCamera->clear = Camera::Clear::Color;
}

void BackgroundCamera::OnStart() {
    constexpr float kCurtainTime = 0.5f; ///< s
    Invoke("screenshot", kCurtainTime, [this] { screenshot(); });
}

void BackgroundCamera::screenshot() {
    GetCamera->cullingMask = cullingMask;
    GetCamera->clear = Camera::Clear::Sky;
}

} // namespace Drevolt
