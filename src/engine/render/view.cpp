/*
 * Works out what a camera or a studio picture sees: its matrices, its light and its drawables. For
 * a camera the matrices come first, since lamps and drawables are tested against the frustum that
 * they give; then distant meshes are swapped in, and what occluders hide is dropped. A picture
 * takes all its pieces and fits an orthographic box around them.
 */
#include "engine/render/view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/light.h"
#include "engine/render/occlusion.h"
#include "engine/render/stage.h"

namespace Drevolt {
namespace {

constexpr std::size_t kMostLampsInView = 32;
constexpr float kSpotSoftness = 0.6f; ///< share of the cone, from its edge, over which it fades in

constexpr Vec3 kStudioToSun{-0.4f, 0.7f, -0.59f}; ///< in the camera's space
constexpr float kStudioSunlight = 1.15f;
constexpr Color kStudioAmbient = Color::Hex(0xb4bac8);

Lamp LampOf(const Light& light) {
    // Lamps other than spots keep a zero axis and an offset of 1, so their share of light is 1 in
    // every direction.
    Lamp lamp{light.Position(), light.range, Linear(light.color) * light.intensity};
    if (light.kind == Light::Kind::Spot) {
        // The share is (cosine - edge) * steepness. For a spot angle of 120 degrees the edge is
        // 0.5 and the steepness 1 / 0.3, so light starts at a cosine of 0.5 and is full from 0.8
        // on. The lower limit avoids a division by zero at an angle of 0.
        const float edge = std::cos(light.spotAngle / 2 * kDegToRad);
        const float steepness = 1 / std::max((1 - edge) * kSpotSoftness, kTinyLength);
        lamp.coneAxis = -light.Forward() * steepness;
        lamp.coneOffset = -edge * steepness;
    }
    return lamp;
}

bool IsInRange(const Drawable& drawable, const Camera& camera) {
    const float distance = camera.ApparentDistance(drawable.bounds);
    // The near end belongs to the range and the far end does not: of two levels that meet at 20,
    // only the farther one shows at exactly 20.
    return distance >= drawable.range.x && distance < drawable.range.y;
}

Bounds ExtentOf(const Drawable& drawable, const Mat4& space) {
    const Mesh& mesh = *drawable.mesh;
    Bounds extent;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // A skinned vertex is placed wholly by the first bone it lists; other meshes use pose 0.
        // `at` throws if there is no such pose.
        const Mat4& pose = drawable.pose.at(drawable.skinned ? mesh.skin[i].bones[0] : 0);
        extent.Include(Vec3(space * (pose * Vec4(mesh.positions[i], 1))));
    }
    return extent;
}

} // namespace

Vec3 Linear(Color color) {
    const Vec3 channels{color.r, color.g, color.b};
    // Channels up to 1 are squared and larger ones multiplied by 1: 0.5 gives 0.25, 1 gives 1 and
    // 2 gives 2.
    return channels * glm::min(channels, 1.0f);
}

// `viewProjection` is made from the member `projection`, which must therefore stay declared before
// it.
View::View(const Camera& camera, const Stage& stage, bool fog)
    : eye(camera.Position()), rotation(camera.Rotation()), projection(camera.ProjectionMatrix()),
      viewProjection(projection * camera.ViewMatrix()), orthographic(camera.orthographic), clear(camera.clear),
      background(camera.background), atmosphere(stage.atmosphere) {
    atmosphere.fog = fog;
    if (!atmosphere.sky)
        atmosphere.sky = Material::Make(Material::Kind::Sky);
    GatherLights(camera, stage);
    const Frustum frustum(viewProjection);
    for (const Drawable* drawable : stage.drawables)
        if (drawable->shadows != ShadowMode::ShadowsOnly && camera.Accepts(drawable->layer, drawable->bounds) &&
            frustum.Touches(drawable->bounds) && IsInRange(*drawable, camera))
            drawables.push_back(drawable);
    for (const Drawable*& drawable : drawables) {
        if (drawable->distantMesh && camera.ApparentDistance(drawable->bounds) >= drawable->distantFrom) {
            Drawable& standIn = standIns_.emplace_back(*drawable);
            standIn.mesh = drawable->distantMesh;
            standIn.distantMesh = nullptr;
            drawable = &standIn;
        }
    }
    if (!camera.orthographic)
        LeaveOutHidden(camera, stage, frustum);
}

void View::LeaveOutHidden(const Camera& camera, const Stage& stage, const Frustum& frustum) {
    OcclusionBuffer occlusion(viewProjection);
    for (const Occluder* occluder : stage.occluders) {
        const Mat4 toWorld = occluder->Self().Matrix();
        if (camera.Accepts(occluder->Self().Layer(), occluder->box.Transformed(toWorld)) &&
            frustum.Touches(occluder->box.Transformed(toWorld)))
            occlusion.AddBox(glm::scale(glm::translate(toWorld, occluder->box.Center()), occluder->box.Size()));
    }
    if (!occlusion.IsEmpty())
        std::erase_if(drawables, [&](const Drawable* drawable) { return occlusion.Hides(drawable->bounds); });
}

void View::GatherLights(const Camera& camera, const Stage& stage) {
    const Frustum frustum(viewProjection);
    const Light* sun = nullptr;
    for (const Light* light : stage.lights) {
        if (!(light->cullingMask & camera.cullingMask) || light->intensity <= 0)
            continue;
        // Only the brightest sun counts. Among equals the first one met stays, and the roster
        // promises no order.
        if (light->kind == Light::Kind::Sun)
            sun = sun && sun->intensity >= light->intensity ? sun : light;
        else if (light->range > 0 && frustum.Touches(Bounds::Around(light->Position(), Vec3{2 * light->range})))
            lamps.push_back(LampOf(*light));
    }
    // Sorted by the distance to the edge of a lamp's reach, so that the cut below drops those that
    // end farthest from the eye. A lamp 10 away with range 8 counts as 2 and goes before one 5
    // away with range 1, which counts as 4.
    std::ranges::sort(lamps, {}, [this](const Lamp& lamp) { return Distance(lamp.position, eye) - lamp.range; });
    lamps.resize(std::min(lamps.size(), kMostLampsInView));
    if (sun) {
        toSun = -sun->Forward();
        sunlight = Linear(sun->color) * sun->intensity;
        sunCastsShadows = sun->castsShadows;
    }
}

View::View(const PictureOptions& options, std::vector<StillLife::Piece>& pieces)
    : rotation(FromEuler(options.view)), orthographic(true), toSun(rotation * kStudioToSun), sunlight(kStudioSunlight) {
    atmosphere.ambientSky = atmosphere.ambientEquator = kStudioAmbient;
    const Mat4 facing = glm::mat4_cast(Inverse(rotation));
    Bounds whole;
    for (StillLife::Piece& piece : pieces) {
        // Both pointers lead into the piece itself, so the vector must not grow while the view is
        // in use.
        piece.drawable.materials = &piece.materials;
        drawables.push_back(&piece.drawable);
        whole.Include(ExtentOf(piece.drawable, facing));
    }
    if (whole.IsEmpty())
        return;

    const Bounds framed = options.focus.IsEmpty() ? whole : options.focus.Transformed(facing);
    const Vec2 pixels = options.size, metresAPixel = Vec2(framed.Size()) / pixels;
    // The axis that needs more metres for a pixel decides, so the frame fits both ways. With
    // 100x100 pixels, a frame of 2x1 and a margin of 0.1, half is 100 * 0.02 / 1.6 = 1.25: of the
    // 2.5 across, 0.25 stays free on each side. The margin must be below 0.5.
    const Vec2 half = pixels * std::max(metresAPixel.x, metresAPixel.y) / (2 - 4 * options.margin);
    // The eye stands one diagonal in front of all the pieces, and they are at most one diagonal
    // deep, so they end before the far plane at three. Depth comes from the whole even when a
    // focus frames only a part.
    const float standOff = Length(whole.Size());
    eye = rotation * Vec3(Vec2(framed.Center()), whole.min.z - standOff);
    projection = glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, 0.0f, 3 * standOff);
    viewProjection = projection * glm::translate(facing, -eye);
}

} // namespace Drevolt
