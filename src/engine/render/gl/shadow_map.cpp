#include "engine/render/gl/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/surface_pass.h"
#include "engine/render/stage.h"

namespace Drevolt {
namespace {

constexpr int kTexels = 2048; ///< along a side of each map
constexpr Rect kWholeMap{{0, 0}, {kTexels, kTexels}};
constexpr float kNearRadius = 0.62f; ///< times the camera's shadow distance
constexpr float kNearLead = 0.55f;   ///< how far ahead of the camera the near map's centre is, in radii
constexpr float kFarRadius = 5.5f;   ///< times the camera's shadow distance
constexpr float kSlack = 0.25f;      ///< radii that the wanted centre may stray before a map is redrawn
constexpr float kDepthReach = 4;     ///< radii towards the sun, and away from it
constexpr float kSmallestInTexels = 6;
constexpr float kShortestRange = 0.25f; ///< radii: what is only drawn nearer than that is left out of a map
constexpr std::size_t kMostPatches = 8;
constexpr std::size_t kMostWipes = 200;

bool Casts(const Drawable& drawable, LayerMask layers, float smallest) {
    return drawable.shadows != ShadowMode::Off && (layers & MaskOf(drawable.layer)) &&
           Length(drawable.bounds.Size()) >= smallest;
}

void BeginDepth(Gl::Device& device, const Mat4& matrix, int left) {
    device.SetView({.viewProjection = matrix});
    Gl::Device::SetState(Gl::Blending::Opaque, Gl::Depth::TestAndWrite, true);
    glViewport(left, 0, kTexels, kTexels);
}

} // namespace

GpuShadowMap::GpuShadowMap() {
    restingTexture_ = Gl::MakeTexture(Int2{kTexels}, GL_DEPTH_COMPONENT16);
    restingFramebuffer_ = Gl::MakeFramebuffer(GL_DEPTH_ATTACHMENT, restingTexture_);
    texture_ = Gl::MakeTexture({2 * kTexels, kTexels}, GL_DEPTH_COMPONENT16);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindTexture(GL_TEXTURE_2D, 0);
    framebuffer_ = Gl::MakeFramebuffer(GL_DEPTH_ATTACHMENT, texture_);
}

bool GpuShadowMap::Cascade::Follow(Vec3 wantedCenter, float wantedRadius, Vec3 wantedToSun) {
    if (radius == wantedRadius && Distance(toSun, wantedToSun) < 1e-3f &&
        Distance(center, wantedCenter) < radius * kSlack)
        return false;
    center = wantedCenter;
    radius = wantedRadius;
    toSun = wantedToSun;
    // It moves by whole texels, so that the edges of shadows stay where they are.
    const Quat intoLight = Inverse(LookRotation(-toSun));
    const float texel = 2 * radius / kTexels;
    const Vec3 middle = glm::round(intoLight * center / texel) * texel;
    const Vec3 reach{radius, radius, radius * kDepthReach};
    matrix = glm::translate(glm::scale(Mat4{}, 1.0f / reach), -middle) * glm::mat4_cast(intoLight);
    return true;
}

Rect GpuShadowMap::Cascade::TexelsOf(const Bounds& box) const {
    const Bounds seen = box.Transformed(matrix);
    if (seen.min.z > 1 || seen.max.z < -1)
        return {};
    const auto texel = [](Vec3 point) { return glm::floor((Vec2(point) + 1.0f) * (kTexels / 2.0f)); };
    return Rect{texel(seen.min) - 1.0f, texel(seen.max) + 2.0f}.Intersection(kWholeMap);
}

std::vector<Rect> GpuShadowMap::StaleAreas(const Cascade& cascade, const Casters& casters, bool everything) {
    if (everything)
        return {kWholeMap};
    std::vector<Rect> areas;
    for (const Bounds& stale : casters.stage.staleShadows)
        if (const Rect area = cascade.TexelsOf(stale); !area.IsEmpty() && Length(stale.Size()) >= casters.smallest)
            areas.push_back(area);
    while (areas.size() > kMostPatches) {
        areas[0] = {glm::min(areas[0].min, areas.back().min), glm::max(areas[0].max, areas.back().max)};
        areas.pop_back();
    }
    return areas;
}

void GpuShadowMap::DrawResting(Gl::Device& device, const Cascade& cascade, const Casters& casters,
                               const std::vector<Rect>& areas, int left) {
    if (areas.empty())
        return;
    BeginDepth(device, cascade.matrix, left);
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& area : areas) {
        glScissor(left + int(area.min.x), int(area.min.y), int(area.Size().x), int(area.Size().y));
        glClear(GL_DEPTH_BUFFER_BIT);
        for (const Drawable* drawable : casters.stage.drawables)
            if (drawable->atRest && Casts(*drawable, casters.layers, casters.smallest) &&
                drawable->range.y > cascade.radius * kShortestRange &&
                !cascade.TexelsOf(drawable->bounds).Intersection(area).IsEmpty())
                Gl::DrawDepth(device, *drawable);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GpuShadowMap::DrawMoving(Gl::Device& device, const Casters& casters) {
    if (movingAreas_.size() > kMostWipes)
        movingAreas_ = {kWholeMap};
    for (const Rect& area : movingAreas_)
        Gl::Blit(restingFramebuffer_, {area.min, area.max}, framebuffer_, {area.min, area.max}, GL_DEPTH_BUFFER_BIT);
    movingAreas_.clear();

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    BeginDepth(device, near_.matrix, 0);
    for (const Drawable* drawable : casters.stage.drawables) {
        if (drawable->atRest || !Casts(*drawable, casters.layers, casters.smallest))
            continue;
        if (const Rect area = near_.TexelsOf(drawable->bounds); !area.IsEmpty()) {
            Gl::DrawDepth(device, *drawable);
            movingAreas_.push_back(area);
        }
    }
}

void GpuShadowMap::Update(Gl::Device& device, const Camera& camera, const View& view, const Stage& stage) {
    const bool outOfTouch = drawnFrame_ + 1 < stage.drawnFrames || layers_ != camera.cullingMask;
    drawnFrame_ = stage.drawnFrames;
    layers_ = camera.cullingMask;

    float nearRadius = camera.shadowDistance * kNearRadius, farRadius = camera.shadowDistance * kFarRadius;
    Vec3 nearCenter = view.eye + camera.Forward() * nearRadius * kNearLead, farCenter = view.eye;
    if (camera.orthographic) {
        // Everything in such a view is equally near. One that looks down is centred on the ground.
        nearRadius = farRadius = camera.orthographicSize * Length(Vec2{camera.Aspect(), 1});
        const float toGround = camera.Forward().y < -0.5f ? view.eye.y / -camera.Forward().y : 0;
        nearCenter = farCenter = view.eye + camera.Forward() * toGround;
    }
    const bool nearMoved = near_.Follow(nearCenter, nearRadius, view.toSun);
    const bool farMoved = far_.Follow(farCenter, farRadius, view.toSun);
    const Casters nearCasters{stage, layers_, kSmallestInTexels * 2 * nearRadius / kTexels};
    const Casters farCasters{stage, layers_, kSmallestInTexels * 2 * farRadius / kTexels};

    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 2);
    const std::vector<Rect> patches = StaleAreas(near_, nearCasters, outOfTouch || nearMoved);
    glBindFramebuffer(GL_FRAMEBUFFER, restingFramebuffer_);
    DrawResting(device, near_, nearCasters, patches, 0);
    movingAreas_.insert(movingAreas_.end(), patches.begin(), patches.end());
    DrawMoving(device, nearCasters);
    DrawResting(device, far_, farCasters, StaleAreas(far_, farCasters, outOfTouch || farMoved), kTexels);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GpuShadowMap::Apply(Gl::ViewBlock& block, bool withNearMap) const {
    const Mat4 alwaysOutside{Vec4{}, Vec4{}, Vec4{}, Vec4{2, 2, 0, 1}};
    block.nearShadow = withNearMap ? near_.matrix : alwaysOutside;
    block.farShadow = far_.matrix;
    block.shadowTexel = Vec4{2 * near_.radius, 2 * far_.radius, 1, 0} / float(kTexels);
    glActiveTexture(GL_TEXTURE0 + Gl::kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace Drevolt
