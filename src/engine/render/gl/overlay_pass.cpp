/*
 * Draws the overlay over whatever target is bound. All vertices are uploaded once, then each batch
 * is drawn in list order with its own clip and texture; depth is ignored, so later batches cover
 * earlier ones.
 */
#include "engine/render/gl/overlay_pass.h"

#include "engine/scene/screen.h"

namespace Drevolt::Gl {

OverlayPass::OverlayPass()
    : geometry_(sizeof(OverlayVertex), {{kPosition, 2, GL_FLOAT, false, offsetof(OverlayVertex, position)},
                                        {kUv, 2, GL_FLOAT, false, offsetof(OverlayVertex, uv)},
                                        {kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, color)}}) {}

void OverlayPass::Draw(Device& device, const Overlay& overlay) {
    if (overlay.indices.empty())
        return;
    geometry_.Fill(std::as_bytes(std::span(overlay.vertices)), overlay.indices, true);
    Device::SetState(Blending::Premultiplied, Depth::Ignore, false);
    glEnable(GL_SCISSOR_TEST);
    for (const OverlayBatch& batch : overlay.batches) {
        const Rect clip = batch.clip.Intersection({{}, Screen::Size()});
        if (clip.IsEmpty())
            continue;
        // Rounding corners rather than sizes lets neighbours meet: at 1.25 pixels per unit, clips
        // 0 to 3 and 3 to 5 become 0 to 4 and 4 to 6.
        const Int2 low = glm::round(clip.min * Screen::PixelsPerUnit());
        const Int2 high = glm::round(clip.max * Screen::PixelsPerUnit());
        glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
        const Program& program = device.Use(Shader::Overlay, batch.texture ? kTextured : 0u);
        SetUniform(program.uvTransform, Vec4(2.0f / Screen::Size(), 0, 0));
        if (batch.texture)
            Bind(*batch.texture);
        device.Draw(batch.firstIndex, batch.indexCount);
    }
    // Left on, it would also clip the next frame's clears and blits.
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Drevolt::Gl
