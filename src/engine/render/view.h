// One look at the world, with all that it sees sorted out. Internal to the renderer, and free of OpenGL.
#pragma once

#include <deque>

#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"

namespace Drevolt {

class Stage;

struct Lamp {
    Vec3 position;
    float range = 0;
    Vec3 light; ///< linear
    /// The share of light towards a surface is dot(direction to the lamp, coneAxis) + coneOffset, clamped.
    Vec3 coneAxis;
    float coneOffset = 1;
};

struct View {
    View(const Camera& camera, const Stage& stage, bool fog);
    /// The pieces must outlive the view.
    View(const PictureOptions& options, std::vector<StillLife::Piece>& pieces);

    Vec3 eye;
    Quat rotation;
    Mat4 projection;
    Mat4 viewProjection;
    bool orthographic = false;
    Camera::Clear clear = Camera::Clear::Color;
    Color background = kClear;

    Atmosphere atmosphere; ///< its sky is never null
    Vec3 toSun = kUp;
    Vec3 sunlight; ///< linear
    bool sunCastsShadows = false;
    std::vector<Lamp> lamps; ///< nearest first
    std::vector<const Drawable*> drawables;

private:
    std::deque<Drawable> standIns_; ///< those drawables that are seen from so far that their distant mesh is shown

    void GatherLights(const Camera& camera, const Stage& stage);
    void LeaveOutHidden(const Camera& camera, const Stage& stage, const Frustum& frustum);
};

/// Light in proportion to energy. Channels over 1 count as they are, so that doubling a colour doubles its light.
Vec3 Linear(Color color);

} // namespace Drevolt
