// A view of the world, drawn to the screen or into a texture.
#pragma once

#include <array>

#include "engine/render/frustum.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace Drevolt {

struct GpuShadowMap;

/// Looks along its object's forward axis.
class Camera : public Component {
public:
    enum class Clear {
        Sky,
        Color,
        Depth, ///< draws over the cameras before it: for the weapon in the player's hands
    };
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };

    Camera() { WakeEarly(); }
    /// The running camera marked `isMain`; failing that, the one whose view fills the screen; or null.
    static Camera* Main();

    float fieldOfView = 60; ///< degrees, vertical
    float nearClip = 0.1f;  ///< m
    float farClip = 2000;   ///< m
    bool orthographic = false;
    float orthographicSize = 5; ///< m, half the height
    float depth = 0;            ///< cameras draw in ascending order
    bool isMain = false;
    Clear clear = Clear::Sky;
    Color background = kBlack; ///< may be transparent in a texture
    LayerMask cullingMask = kAllLayers;
    std::array<float, 32> layerCullDistances{}; ///< m; 0 for `farClip`
    /// m. Everything casts a crisp shadow about this far ahead, and large things at rest a softer one five times as
    /// far. 0 for no shadows; a few metres for a close-up.
    float shadowDistance = 45;
    std::shared_ptr<Texture> target; ///< from `Texture::Target`; null for the screen

    /// Draws into `target` once, even when disabled, with the fog as it is now. That happens with the next frame that
    /// is drawn, however much later that is.
    void Render();

    Vec2 ScreenSize() const; ///< logical screen units, or the target's pixels
    float Aspect() const;
    /// x and y are 0..1 across the view, from bottom left; z is metres ahead of the camera, negative behind it.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const; ///< the same in units of `ScreenSize`
    Vec3 ScreenToWorld(Vec3 point) const;
    Ray RayThrough(Vec2 screenPoint) const; ///< starts on the near plane

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    /// Whether something of this layer and extent is near enough, and on a layer that the camera draws.
    bool Accepts(int layer, const Bounds& bounds) const;
    /// m to a box, less when the view is zoomed in, and 0 without perspective.
    float ApparentDistance(const Bounds& bounds) const;

    GpuSlot<GpuShadowMap> gpu;

private:
    void OnEnable() override;
    void OnDisable() override;
    Vec2 HalfExtentAt(float distance) const;
};

} // namespace Drevolt
