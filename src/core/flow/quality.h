// Fits the game's cost to the phone, once, at start-up.
#pragma once

#include "engine/render/camera.h"

namespace Drevolt {

/// Sorts the device by its model and its graphics processor. More than one flag may be set.
class DeviceManager : public Component {
public:
    static inline Ref<DeviceManager> Instance;

    bool isOldAndCheapDevice = false;
    bool HighEndModels = false;
    bool MidEndModels = false;

private:
    void OnCreate() override;
};

/// Draws the world with fewer pixels than a large screen has.
class RenderScaler : public Component {
public:
    int scaleWidth = 0, scaleHeight = 0; ///< 0 until a size has been chosen

protected:
    void RequestSize(int width, int height);
};

/// Chooses the quality level, remembers it, and scales the picture to match.
class AutoQualitySettingsManager : public RenderScaler {
public:
    static inline Ref<AutoQualitySettingsManager> Instance;

    void setDesignContentScale(int designWidth, int designHeight) { RequestSize(designWidth, designHeight); }

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
};

/// A second chooser of the render size, with tables of its own.
class ScreenResolutionManager : public RenderScaler {
public:
    static inline Ref<ScreenResolutionManager> instance;

    bool isOldAndCheapDevice = false;
    bool HighEndModels = false;

    void SetResolution(int w, int h) { RequestSize(w, h); }

private:
    void OnCreate() override;
    void OnStart() override;
};

/// Gives the camera beside it shorter drawing distances for the detail layers.
class CameraLayerCull : public Component {
public:
    Ref<Camera> GetCamera;
    bool isSceneryCamera = false;

private:
    void OnCreate() override;
};

} // namespace Drevolt
