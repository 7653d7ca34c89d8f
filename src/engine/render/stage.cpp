/*
 * Once in each draw phase, empties the overlay and has it filled again, lets every renderer bring
 * its drawable up to date, and hands the result to `Gl::DrawFrame`. The requests and stale shadows
 * gathered until then are cleared only after the drawing has used them. The rest picks the cameras
 * that reach the screen and keeps the chosen quality and render size.
 */
#include "engine/render/stage.h"

#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/scene/screen.h"

namespace Drevolt {

std::vector<Camera*> Stage::ScreenCameras() const {
    std::vector<Camera*> showing;
    std::ranges::copy_if(cameras, std::back_inserter(showing), [](const Camera* camera) { return !camera->target; });
    std::ranges::stable_sort(showing, {}, &Camera::depth);
    // With depths 0, 1 and 2 that clear colour, colour and depth only, the search from the back
    // stops at 1. `base()` points one past it, so `base() - 1` is that camera itself, and only the
    // one at 0 is erased.
    const auto lastToClear = std::find_if(showing.rbegin(), showing.rend(),
                                          [](const Camera* camera) { return camera->clear != Camera::Clear::Depth; });
    if (lastToClear != showing.rend())
        showing.erase(showing.begin(), lastToClear.base() - 1);
    return showing;
}

void Stage::Run(Phase phase) {
    if (phase != Phase::Draw)
        return;

    Overlay& overlay = GetService<Overlay>();
    overlay.vertices.clear();
    overlay.indices.clear();
    overlay.batches.clear();
    overlay.fill.Emit(overlay);

    drawables.clear();
    arrivals.clear();
    // Every renderer is refreshed, even one that is then left out because its bounds are empty.
    for (Renderer* renderer : renderers)
        if (const Drawable& drawable = renderer->Refresh(staleShadows, arrivals); !drawable.bounds.IsEmpty())
            drawables.push_back(&drawable);

    Display::BeginFrame();
    ++drawnFrames;
    lastFrame = Gl::DrawFrame(*this, overlay);
    requests.clear();
    staleShadows.clear();
}

Overlay::Overlay() { GetService<Stage>(); }

namespace Graphics {

int Quality() { return GetService<Stage>().quality; }
void SetQuality(int level) { GetService<Stage>().quality = std::clamp(level, 0, kHighestQuality); }
FrameCost LastFrame() { return GetService<Stage>().lastFrame; }

Int2 RenderSize() {
    const Stage& stage = GetService<Stage>();
    const Int2 screen = Screen::Pixels(), chosen = stage.renderSize;
    if (chosen.x <= 0 || chosen.y <= 0 || chosen.y >= screen.y)
        return screen;
    // After the screen has changed, the height is kept and the width follows the new shape:
    // 1280x720 on a screen that is now 2000x1000 becomes 1440x720.
    return screen == stage.renderSizeScreen ? chosen : Int2{std::max(1, chosen.y * screen.x / screen.y), chosen.y};
}

void SetRenderSize(Int2 pixels) {
    Stage& stage = GetService<Stage>();
    stage.renderSize = pixels;
    stage.renderSizeScreen = Screen::Pixels();
}

} // namespace Graphics
} // namespace Drevolt
