// The sun's shadows for one camera: a near map of everything and a far map of large things at rest, side by side in one
// texture. What is at rest is drawn once and patched where it changes; each frame only what moves is wiped and redrawn.
#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/view.h"

namespace Drevolt {

struct GpuShadowMap {
public:
    GpuShadowMap();
    bool IsAlive() const { return texture_.IsAlive(); }

    void Update(Gl::Device& device, const Camera& camera, const View& view, const Stage& stage);
    /// Binds the texture and fills in the block's shadow fields. Without the near map nothing that moves casts a
    /// shadow, which keeps the player's own body from blotching his weapon.
    void Apply(Gl::ViewBlock& block, bool withNearMap) const;

private:
    /// A square of the world as the sun sees it.
    struct Cascade {
        Vec3 center;
        Vec3 toSun;
        float radius = 0;
        Mat4 matrix;

        /// True when it had to move.
        bool Follow(Vec3 wantedCenter, float wantedRadius, Vec3 wantedToSun);
        /// Empty when the box is outside.
        Rect TexelsOf(const Bounds& box) const;
    };
    struct Casters {
        const Stage& stage;
        LayerMask layers;
        float smallest; ///< m across
    };

    static std::vector<Rect> StaleAreas(const Cascade& cascade, const Casters& casters, bool everything);
    static void DrawResting(Gl::Device& device, const Cascade& cascade, const Casters& casters,
                            const std::vector<Rect>& areas, int left);
    void DrawMoving(Gl::Device& device, const Casters& casters);

    Gl::Handle texture_, framebuffer_;
    Gl::Handle restingTexture_, restingFramebuffer_; ///< the near map without what moves
    Cascade near_, far_;
    std::vector<Rect> movingAreas_;
    LayerMask layers_ = 0;
    std::int64_t drawnFrame_ = -1;
};

} // namespace Drevolt
