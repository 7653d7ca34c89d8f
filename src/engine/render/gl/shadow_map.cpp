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
constexpr int kBands = 64; ///< a map drawn afresh is drawn in this many strips
/// Of both maps: a patch or strip that would take the frame past either waits for the next, unless it is the frame's
/// first, so that the work goes on. What moves is not counted.
constexpr int kTrianglesAFrame = 10000, kDrawsAFrame = 40;
constexpr float kLargestPatch = 32;    ///< m across
constexpr int kMostRedrawFrames = 120; ///< after which what is left of a fresh map is drawn at once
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
    asideTexture_ = Gl::MakeTexture(Int2{kTexels}, GL_DEPTH_COMPONENT16);
    asideFramebuffer_ = Gl::MakeFramebuffer(GL_DEPTH_ATTACHMENT, asideTexture_);
    texture_ = Gl::MakeTexture({2 * kTexels, kTexels}, GL_DEPTH_COMPONENT16);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindTexture(GL_TEXTURE_2D, 0);
    framebuffer_ = Gl::MakeFramebuffer(GL_DEPTH_ATTACHMENT, texture_);
}

bool GpuShadowMap::Cascade::Strays(Vec3 wantedCenter, float wantedRadius, Vec3 wantedToSun) const {
    return radius != wantedRadius || Distance(toSun, wantedToSun) >= 1e-3f ||
           Distance(center, wantedCenter) >= radius * kSlack;
}

void GpuShadowMap::Cascade::Aim(Vec3 wantedCenter, float wantedRadius, Vec3 wantedToSun) {
    center = wantedCenter;
    radius = wantedRadius;
    toSun = wantedToSun;
    // It moves by whole texels, so that the edges of shadows stay where they are.
    const Quat intoLight = Inverse(LookRotation(-toSun));
    const float texel = 2 * radius / kTexels;
    const Vec3 middle = glm::round(intoLight * center / texel) * texel;
    const Vec3 reach{radius, radius, radius * kDepthReach};
    matrix = glm::translate(glm::scale(Mat4{}, 1.0f / reach), -middle) * glm::mat4_cast(intoLight);
}

Rect GpuShadowMap::Cascade::TexelsOf(const Bounds& box) const {
    const Bounds seen = box.Transformed(matrix);
    if (seen.min.z > 1 || seen.max.z < -1)
        return {};
    const auto texel = [](Vec3 point) { return glm::floor((Vec2(point) + 1.0f) * (kTexels / 2.0f)); };
    return Rect{texel(seen.min) - 1.0f, texel(seen.max) + 2.0f}.Intersection(kWholeMap);
}

void GpuShadowMap::AddStaleAreas(std::vector<Rect>& areas, const Cascade& cascade, const Casters& casters,
                                 const std::vector<Bounds>& stale) {
    for (const Bounds& bounds : stale)
        if (const Rect area = cascade.TexelsOf(bounds); !area.IsEmpty() && Length(bounds.Size()) >= casters.smallest)
            areas.push_back(area);
    // Debris settles all over the map: join the two whose joint rectangle grows the least, so that each patch stays
    // small, as every caster that it touches is drawn again for it.
    const auto join = [](const Rect& a, const Rect& b) { return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)}; };
    const auto areaOf = [](const Rect& rect) { return rect.Size().x * rect.Size().y; };
    while (areas.size() > kMostPatches) {
        std::pair<std::size_t, std::size_t> best{0, 1};
        float leastGrowth = INFINITY;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (const float growth = areaOf(join(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
                    growth < leastGrowth) {
                    leastGrowth = growth;
                    best = {i, j};
                }
        areas[best.first] = join(areas[best.first], areas[best.second]);
        areas.erase(areas.begin() + std::ptrdiff_t(best.second));
    }
}

bool GpuShadowMap::CastsAtRest(const Drawable& drawable, const Cascade& cascade, const Casters& casters) {
    return drawable.atRest && Casts(drawable, casters.layers, casters.smallest) &&
           drawable.range.y > cascade.radius * kShortestRange;
}

void GpuShadowMap::DrawArrivals(Gl::Device& device, const Cascade& cascade, const Casters& casters, int left,
                                std::vector<Rect>& drawn) {
    bool begun = false;
    for (const Drawable* arrival : casters.stage.arrivals) {
        const Rect area = cascade.TexelsOf(arrival->bounds);
        if (area.IsEmpty() || !CastsAtRest(*arrival, cascade, casters))
            continue;
        if (!std::exchange(begun, true))
            BeginDepth(device, cascade.matrix, left);
        Gl::DrawDepth(device, *arrival);
        drawn.push_back(area);
    }
}

Graphics::FrameCost GpuShadowMap::CostOf(const std::vector<const Drawable*>& casters) {
    Graphics::FrameCost cost;
    for (const Drawable* caster : casters) {
        cost.triangles += int(caster->mesh->indices.size() / 3);
        ++cost.draws;
    }
    return cost;
}

bool GpuShadowMap::Fits(Graphics::FrameCost more) const {
    return (worked_.triangles == 0 && worked_.draws == 0) ||
           (worked_.triangles + more.triangles <= kTrianglesAFrame && worked_.draws + more.draws <= kDrawsAFrame);
}

Rect GpuShadowMap::TakeTile(std::vector<Rect>& areas, float side) {
    // A large area is wiped a square at a time, so that the costly casters in it are drawn over several frames.
    const Rect area = areas.back();
    areas.pop_back();
    const Vec2 corner = glm::min(area.min + std::max(side, 1.0f), area.max);
    if (corner.x < area.max.x)
        areas.push_back({{corner.x, area.min.y}, {area.max.x, corner.y}});
    if (corner.y < area.max.y)
        areas.push_back({{area.min.x, corner.y}, area.max});
    return {area.min, corner};
}

std::vector<Rect> GpuShadowMap::Patch(Gl::Device& device, const Cascade& cascade, const Casters& casters,
                                      std::vector<Rect>& stale, int left) {
    // What is left waits for the next frame: a shadow that comes a few frames late is not seen.
    std::vector<Rect> patched;
    if (stale.empty())
        return patched;
    BeginDepth(device, cascade.matrix, left);
    glEnable(GL_SCISSOR_TEST);
    std::vector<const Drawable*> touching;
    while (!stale.empty()) {
        const Rect area = TakeTile(stale, kLargestPatch / (2 * cascade.radius) * kTexels);
        touching.clear();
        for (const Drawable* drawable : casters.stage.drawables)
            if (CastsAtRest(*drawable, cascade, casters) &&
                !cascade.TexelsOf(drawable->bounds).Intersection(area).IsEmpty())
                touching.push_back(drawable);
        if (!Fits(CostOf(touching))) {
            stale.push_back(area);
            break;
        }
        patched.push_back(area);
        glScissor(left + int(area.min.x), int(area.min.y), int(area.Size().x), int(area.Size().y));
        glClear(GL_DEPTH_BUFFER_BIT);
        const Graphics::FrameCost before = device.cost;
        for (const Drawable* drawable : touching)
            Gl::DrawDepth(device, *drawable);
        worked_.triangles += device.cost.triangles - before.triangles;
        worked_.draws += device.cost.draws - before.draws;
    }
    glDisable(GL_SCISSOR_TEST);
    return patched;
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

bool GpuShadowMap::Redrawn(Gl::Device& device, Cascade& shown, Redraw& redraw, const Casters& casters, Vec3 center,
                           float radius, Vec3 toSun, bool wholly) {
    // Only one map at a time is drawn aside; the other waits, and is still shown as it was.
    Redraw& other = &redraw == &nearRedraw_ ? farRedraw_ : nearRedraw_;
    const bool underWay = redraw.bandsDrawn >= 0;
    if (wholly || redraw.outOfDate || (underWay ? redraw.cascade : shown).Strays(center, radius, toSun)) {
        if (other.bandsDrawn >= 0 && !wholly)
            return false;
        other.bandsDrawn = -1;
        redraw.cascade.Aim(center, radius, toSun);
        redraw.bandsDrawn = 0;
        redraw.frames = 0;
        redraw.stale.clear();
        redraw.outOfDate = false;
    } else if (!underWay) {
        return false;
    } else {
        // Only the strips drawn in earlier frames can have missed a change.
        redraw.stale.insert(redraw.stale.end(), casters.stage.staleShadows.begin(), casters.stage.staleShadows.end());
        for (const Drawable* arrival : casters.stage.arrivals)
            redraw.stale.push_back(arrival->bounds);
    }

    // Each caster is drawn with the band that holds its middle, so that none is drawn twice.
    glBindFramebuffer(GL_FRAMEBUFFER, asideFramebuffer_);
    BeginDepth(device, redraw.cascade.matrix, 0);
    if (redraw.bandsDrawn == 0)
        glClear(GL_DEPTH_BUFFER_BIT);
    std::array<std::vector<const Drawable*>, kBands> byBand;
    for (const Drawable* drawable : casters.stage.drawables)
        if (const Rect area = redraw.cascade.TexelsOf(drawable->bounds);
            !area.IsEmpty() && CastsAtRest(*drawable, redraw.cascade, casters))
            byBand[std::min(int(area.Center().y) * kBands / kTexels, kBands - 1)].push_back(drawable);
    const bool overdue = ++redraw.frames > kMostRedrawFrames; // when other work leaves it no room
    while (redraw.bandsDrawn < kBands && (wholly || overdue || Fits(CostOf(byBand[redraw.bandsDrawn])))) {
        const Graphics::FrameCost before = device.cost;
        for (const Drawable* drawable : byBand[redraw.bandsDrawn++])
            Gl::DrawDepth(device, *drawable);
        worked_.triangles += device.cost.triangles - before.triangles;
        worked_.draws += device.cost.draws - before.draws;
    }
    if (redraw.bandsDrawn < kBands)
        return false;
    redraw.bandsDrawn = -1;
    shown = redraw.cascade;
    return true;
}

void GpuShadowMap::Update(Gl::Device& device, const Camera& camera, const View& view, const Stage& stage) {
    // A map that missed frames, as when another camera took over for a while, may miss changes. It is still shown
    // while it is drawn afresh; only a new one is drawn whole at once.
    const bool isNew = drawnFrame_ < 0;
    if (drawnFrame_ + 1 < stage.drawnFrames || layers_ != camera.cullingMask)
        nearRedraw_.outOfDate = farRedraw_.outOfDate = true;
    drawnFrame_ = stage.drawnFrames;
    layers_ = camera.cullingMask;
    worked_ = {};

    float nearRadius = camera.shadowDistance * kNearRadius, farRadius = camera.shadowDistance * kFarRadius;
    Vec3 nearCenter = view.eye + camera.Forward() * nearRadius * kNearLead, farCenter = view.eye;
    if (camera.orthographic) {
        // Everything in such a view is equally near. One that looks down is centred on the ground.
        nearRadius = farRadius = camera.orthographicSize * Length(Vec2{camera.Aspect(), 1});
        const float toGround = camera.Forward().y < -0.5f ? view.eye.y / -camera.Forward().y : 0;
        nearCenter = farCenter = view.eye + camera.Forward() * toGround;
    }
    const Casters nearCasters{stage, layers_, kSmallestInTexels * 2 * nearRadius / kTexels};
    const Casters farCasters{stage, layers_, kSmallestInTexels * 2 * farRadius / kTexels};
    constexpr glm::ivec4 kWhole{0, 0, kTexels, kTexels};

    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 2);
    // Every other frame the far map has the first pick, so that a busy near map cannot starve it.
    const bool farFirst = drawnFrame_ % 2 == 1;
    if (farFirst) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        Patch(device, far_, farCasters, farStale_, kTexels);
    }
    if (Redrawn(device, near_, nearRedraw_, nearCasters, nearCenter, nearRadius, view.toSun, isNew)) {
        Gl::Blit(asideFramebuffer_, kWhole, restingFramebuffer_, kWhole, GL_DEPTH_BUFFER_BIT);
        nearStale_.clear();
        AddStaleAreas(nearStale_, near_, nearCasters, nearRedraw_.stale);
        movingAreas_ = {kWholeMap};
    } else {
        AddStaleAreas(nearStale_, near_, nearCasters, stage.staleShadows);
        glBindFramebuffer(GL_FRAMEBUFFER, restingFramebuffer_);
        DrawArrivals(device, near_, nearCasters, 0, movingAreas_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, restingFramebuffer_);
    const std::vector<Rect> patched = Patch(device, near_, nearCasters, nearStale_, 0);
    movingAreas_.insert(movingAreas_.end(), patched.begin(), patched.end());
    DrawMoving(device, nearCasters);

    if (Redrawn(device, far_, farRedraw_, farCasters, farCenter, farRadius, view.toSun, isNew)) {
        Gl::Blit(asideFramebuffer_, kWhole, framebuffer_, kWhole + glm::ivec4{kTexels, 0, kTexels, 0},
                 GL_DEPTH_BUFFER_BIT);
        farStale_.clear();
        AddStaleAreas(farStale_, far_, farCasters, farRedraw_.stale);
    } else {
        AddStaleAreas(farStale_, far_, farCasters, stage.staleShadows);
        std::vector<Rect> drawn;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        DrawArrivals(device, far_, farCasters, kTexels, drawn);
    }
    if (!farFirst) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        Patch(device, far_, farCasters, farStale_, kTexels);
    }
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
