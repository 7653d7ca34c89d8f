/*
 * Draws a whole frame from a stage and an overlay, and reads the result back. One Painter holds
 * the passes and targets for as long as the context lasts: DrawFrame creates it when needed and
 * Shutdown drops it. Pictures and texture cameras are drawn first, because later steps may show
 * their textures. Screen cameras then share one world target, which is copied to the screen before
 * the overlay goes on top.
 */
#include "engine/render/gl/frame.h"

#include "engine/platform/display.h"
#include "engine/render/gl/overlay_pass.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/view_pass.h"
#include "engine/render/stage.h"
#include "engine/scene/screen.h"

namespace Drevolt::Gl {
namespace {

// The lowest quality level that has each.
constexpr int kShadowsFrom = 1, kEdgeFilterFrom = 1, kMultisamplingFrom = 2, kSoftShadowsFrom = 3;

// Makes the target anew when there is none or when its size or sampling differs. The reference
// holds until a later call replaces the target.
const RenderTarget& Sized(std::unique_ptr<RenderTarget>& target, Int2 size, bool multisampled) {
    if (!target || target->size != size || target->isMultisampled != multisampled)
        target = std::make_unique<RenderTarget>(size, multisampled);
    return *target;
}

class Painter {
public:
    Graphics::FrameCost DrawFrame(const Stage& stage, const Overlay& overlay) {
        // Done here because deleting needs the context, which the thread that dropped a handle may
        // not have.
        Handle::DeleteDropped();
        device_.cost = {};
        DrawPictures(overlay);
        DrawTextureCameras(stage);
        DrawScreenCameras(stage);
        BindScreen();
        overlay_.Draw(device_, overlay);
        if (!Display::HasWindow())
            glFinish(); // as showing the frame would, so that timing it means something
        return device_.cost;
    }

    // Without a window, an offscreen target of the same size takes the place of framebuffer 0, so
    // the callers need not tell them apart.
    GLuint BindScreen() {
        const Int2 size = Screen::Pixels();
        const GLuint screen = Display::HasWindow() ? 0 : GLuint(Sized(hiddenScreen_, size, false).resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, size.x, size.y);
        return screen;
    }

private:
    void DrawPictures(const Overlay& overlay) {
        for (const OverlayBatch& batch : overlay.batches) {
            const Texture* picture = batch.texture.get();
            // A picture is drawn once and kept: HasTarget is true from then on, until the
            // texture's size changes or the context goes. A second batch with the same texture is
            // skipped for the same reason.
            if (!picture || !picture->subject || HasTarget(*picture))
                continue;
            std::vector<StillLife::Piece> pieces = picture->subject->pieces();
            // The multisampled target lasts for this one picture. Only the plain copy stays with
            // the texture, so the sample buffers are not kept.
            const RenderTarget smooth(picture->size, true);
            smooth.Bind();
            views_.Draw(device_, View(picture->subject->options, pieces), {}, {});
            smooth.Resolve();
            const glm::ivec4 whole{0, 0, picture->size};
            Blit(smooth.resolved, whole, TargetOf(*picture, false).resolved, whole, GL_COLOR_BUFFER_BIT);
        }
    }

    void DrawTextureCameras(const Stage& stage) {
        std::vector<Stage::RenderRequest> due;
        for (const Stage::RenderRequest& request : stage.requests)
            if (request.camera && request.camera->target)
                due.push_back(request);
        // Cameras that were not requested come after the requests and take the atmosphere's fog,
        // whereas a request brings its own. Checking against the growing list also keeps a camera
        // from being added twice here.
        for (Camera* camera : stage.cameras)
            if (camera->target && std::ranges::none_of(due, [&](const auto& other) { return other.camera == camera; }))
                due.push_back({camera, stage.atmosphere.fog});
        // Lower depths are drawn first. The sort is stable, so at equal depth requests stay ahead
        // of the other cameras.
        std::ranges::stable_sort(due, {}, [](const auto& request) { return request.camera->depth; });

        for (const auto& [camera, fog] : due) {
            const RenderTarget& target = TargetOf(*camera->target, stage.quality >= kEdgeFilterFrom);
            DrawCamera(*camera, stage, fog, target, nullptr);
            target.Resolve();
            if (!camera->IsRunning())
                camera->gpu.held.reset(); // a camera that takes one picture need not keep its shadows
        }
    }

    void DrawScreenCameras(const Stage& stage) {
        const std::vector<Camera*> cameras = stage.ScreenCameras();
        if (cameras.empty()) {
            BindScreen();
            ClearToBlack();
            return;
        }
        const RenderTarget& world = Sized(world_, Graphics::RenderSize(), stage.quality >= kMultisamplingFrom);
        // A first camera that clears only depth would leave the last frame's colours showing
        // through, so they are wiped here.
        if (cameras[0]->clear == Camera::Clear::Depth) {
            world.Bind();
            ClearToBlack();
        }
        const GpuShadowMap* shadows = nullptr;
        // Each camera hands the shadows it used to the next one, which takes them only if it
        // clears just depth.
        for (const Camera* camera : cameras)
            shadows = DrawCamera(*camera, stage, stage.atmosphere.fog, world, shadows);
        world.Resolve();
        // The edge filter is for targets without multisampling: level 0 has neither, level 1 has
        // the filter, and from level 2 the samples do the work.
        CopyToScreen(world, !world.isMultisampled && stage.quality >= kEdgeFilterFrom);
    }

    /// A camera that draws over another borrows that one's shadows. Returns the shadows it used.
    const GpuShadowMap* DrawCamera(const Camera& camera, const Stage& stage, bool fog, const RenderTarget& target,
                                   const GpuShadowMap* shadowsBelow) {
        View view(camera, stage, fog);
        ViewShadows shadows{.soft = stage.quality >= kSoftShadowsFrom};
        if (camera.clear == Camera::Clear::Depth) {
            shadows.map = shadowsBelow;
            shadows.withNearMap = false;
        } else if (stage.quality >= kShadowsFrom && view.sunCastsShadows && camera.shadowDistance > 0 &&
                   !view.drawables.empty()) {
            // A reference, so that a map made below is stored in the camera and found again next
            // frame.
            std::shared_ptr<GpuShadowMap>& map = camera.gpu.held;
            if (!map || !map->IsAlive())
                map = ShadowsFor(camera, stage);
            map->Update(device_, camera, view, stage);
            shadows.map = map.get();
            if (!camera.target)
                lastScreenShadows_ = map;
        }

        // Effects are gathered after the shadow map's update, so their solids are not among the
        // drawables it is given.
        EffectBatch effects(view);
        for (const Effect* effect : stage.effects)
            if (camera.cullingMask & MaskOf(effect->Self().Layer()))
                effect->AddTo(effects);
        // The view keeps a pointer to this local, so it must live until the view has been drawn.
        Drawable debris{.mesh = effects.Solids(), .pose = {Mat4{}}};
        if (debris.mesh) {
            debris.bounds = debris.mesh->bounds;
            view.drawables.push_back(&debris);
        }

        target.Bind();
        views_.Draw(device_, view, shadows, effects.SpritesBackToFront());
        return shadows.map;
    }

    /// A camera that takes the screen over from another, as when a soldier falls, goes on with that one's shadows
    /// rather than drawing a whole map in one frame.
    std::shared_ptr<GpuShadowMap> ShadowsFor(const Camera& camera, const Stage& stage) {
        // Locking gives nothing once no camera holds the map. A map already updated this frame is
        // serving another camera, so it is not taken over.
        std::shared_ptr<GpuShadowMap> last = lastScreenShadows_.lock();
        if (!camera.target && last && last->IsAlive() && !last->IsUpdatedIn(stage.drawnFrames))
            return last;
        return std::make_shared<GpuShadowMap>();
    }

    void CopyToScreen(const RenderTarget& world, bool smoothEdges) {
        const GLuint screen = BindScreen();
        if (!smoothEdges)
            return Blit(world.resolved, {0, 0, world.size}, screen, {0, 0, Screen::Pixels()}, GL_COLOR_BUFFER_BIT);
        Device::SetState(Blending::Opaque, Depth::Ignore, false);
        // The shader gets the size of one texel: a world of 1280 by 720 gives 1/1280 and 1/720.
        SetUniform(device_.Use(Shader::SmoothEdges).uvTransform, Vec4{1.0f / Vec2(world.size), 0, 0});
        glBindTexture(GL_TEXTURE_2D, world.color);
        device_.Cover();
        // The world's texture must not stay bound while the next frame draws into it.
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    static void ClearToBlack() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    Device device_;
    ViewPass views_;
    OverlayPass overlay_;
    std::unique_ptr<RenderTarget> world_;
    std::unique_ptr<RenderTarget> hiddenScreen_; ///< stands in for a window
    std::weak_ptr<GpuShadowMap> lastScreenShadows_;
};

std::unique_ptr<Painter> painter;

} // namespace

Graphics::FrameCost DrawFrame(const Stage& stage, const Overlay& overlay) {
    if (!painter)
        painter = std::make_unique<Painter>();
    return painter->DrawFrame(stage, overlay);
}

// Needs a DrawFrame first, since that is what makes the painter. Rows come bottom first, as OpenGL
// counts them.
Texture ReadScreen() {
    painter->BindScreen();
    Texture picture(Screen::Pixels());
    glReadPixels(0, 0, picture.size.x, picture.size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // Blending leaves arbitrary alpha on the screen, so the picture is made opaque.
    for (PackedColor& pixel : picture.pixels)
        pixel.a = 255;
    return picture;
}

void Shutdown() {
    // The painter's handles join the dropped list, which ForgetContext empties without deleting
    // anything; the objects go with the context.
    painter.reset();
    Handle::ForgetContext();
}

} // namespace Drevolt::Gl
