/*
 * Converts between world, viewport and screen, and builds the matrices for drawing. Nearly all of
 * it rests on `HalfExtentAt`, which covers both kinds of projection, so points, rays and matrices
 * agree. Enabled cameras are listed in the stage, where `Main` looks for them and `Render` leaves
 * its requests.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/stage.h"
#include "engine/scene/screen.h"

namespace Drevolt {

Camera* Camera::Main() {
    const Stage& stage = GetService<Stage>();
    for (Camera* camera : stage.cameras)
        if (camera->isMain)
            return camera;
    const std::vector<Camera*> showing = stage.ScreenCameras();
    return showing.empty() ? nullptr : showing.front();
}

void Camera::OnEnable() { GetService<Stage>().cameras.Add(*this); }
void Camera::OnDisable() { GetService<Stage>().cameras.Remove(*this); }

void Camera::Render() {
    Stage& stage = GetService<Stage>();
    // Drops requests whose camera is gone and any earlier one of this camera, so it has one at
    // most, placed last and with the fog as it is now.
    std::erase_if(stage.requests, [this](const auto& request) { return !request.camera || request.camera == this; });
    stage.requests.push_back({this, stage.atmosphere.fog});
}

Vec2 Camera::ScreenSize() const { return target ? Vec2(target->size) : Screen::Size(); }

float Camera::Aspect() const {
    const Vec2 size = ScreenSize();
    return size.x / size.y;
}

Vec2 Camera::HalfExtentAt(float distance) const {
    // With a field of view of 60 degrees, at distance 10, half the height is 10 * tan(30°), about
    // 5.8. An orthographic camera ignores the distance.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView / 2 * kDegToRad);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 local = Self().DirectionToLocal(point - Position());
    // Avoids dividing by zero in the camera's own plane. The z returned is the true one, negative
    // behind the camera, where a perspective view mirrors x and y.
    const float distance = std::abs(local.z) < kTinyLength ? kTinyLength : local.z;
    return {Vec2(local) / HalfExtentAt(distance) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(ScreenSize(), 1); }

// Here z is the depth along the view direction, not the length of the ray to the point.
Vec3 Camera::ScreenToWorld(Vec3 point) const {
    const Vec2 across = (Vec2(point) / ScreenSize() * 2.0f - 1.0f) * HalfExtentAt(point.z);
    return Position() + Rotation() * Vec3(across, point.z);
}

Camera::Ray Camera::RayThrough(Vec2 screenPoint) const {
    // The extent at distance 1 gives the sideways shift for each unit of depth.
    const Vec2 slope = (screenPoint / ScreenSize() * 2.0f - 1.0f) * HalfExtentAt(1);
    return {ScreenToWorld({screenPoint, nearClip}), orthographic ? Forward() : Rotation() * Normalized(Vec3(slope, 1))};
}

Mat4 Camera::ViewMatrix() const { return glm::translate(glm::mat4_cast(Inverse(Rotation())), -Position()); }

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtentAt(nearClip);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

float Camera::ApparentDistance(const Bounds& bounds) const {
    constexpr float kUnzoomed = 40; ///< degrees
    // Zooming in brings things nearer: at 20 degrees, 100 away counts as 50. Above 40 degrees
    // nothing changes.
    return orthographic ? 0 : Distance(bounds, Position()) * std::min(fieldOfView / kUnzoomed, 1.0f);
}

bool Camera::Accepts(int layer, const Bounds& bounds) const {
    // A limit of zero or less means no limit. `layer` is used as an index unchecked.
    const float limit = layerCullDistances[layer];
    return (cullingMask & MaskOf(layer)) && (limit <= 0 || Distance(bounds, Position()) <= limit);
}

} // namespace Drevolt
