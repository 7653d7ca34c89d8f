// The sun, and lamps.
#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Drevolt {

/// Shines along its object's forward axis. A camera uses the brightest sun that shares a layer with it, and only that
/// one casts shadows. A surface is lit by at most six lamps, those nearest to the camera.
class Light : public Component {
public:
    enum class Kind { Sun, Point, Spot };

    explicit Light(Kind lightKind = Kind::Point) : kind(lightKind) { WakeEarly(); }

    Kind kind;
    Color color = Color::Hex(0xfff0d6);
    float intensity = 1;
    float range = 10;     ///< m; of a lamp
    float spotAngle = 60; ///< degrees, from edge to edge
    bool castsShadows = true;
    LayerMask cullingMask = kAllLayers;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Drevolt
