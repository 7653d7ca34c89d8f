// The sun's shadows for one camera: a near map of everything and a far map of large things at rest, side by side in one
// texture. What is at rest is drawn once and patched where it changes; each frame only what moves is wiped and redrawn.
// When the camera has gone so far that a map must be drawn afresh, the new one is drawn aside a band at a time over a
// few frames, while the old one is still shown, so that no frame pays for a whole map.
#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/view.h"

namespace Drevolt {

struct GpuShadowMap {
public:
    GpuShadowMap();
    bool IsAlive() const { return texture_.IsAlive(); }
    bool IsUpdatedIn(std::int64_t drawnFrame) const { return drawnFrame_ == drawnFrame; }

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

        /// Whether it has strayed so far from the wanted square that it must be drawn afresh.
        bool Strays(Vec3 wantedCenter, float wantedRadius, Vec3 wantedToSun) const;
        void Aim(Vec3 wantedCenter, float wantedRadius, Vec3 wantedToSun);
        /// Empty when the box is outside.
        Rect TexelsOf(const Bounds& box) const;
    };
    /// A map being drawn afresh, aside, before it takes the place of the one shown.
    struct Redraw {
        Cascade cascade;
        int bandsDrawn = -1;       ///< -1 when none is under way
        int frames = 0;            ///< that it has been under way
        std::vector<Bounds> stale; ///< what changed while it was being drawn
        bool outOfDate = false;    ///< the map shown may have missed changes
    };
    struct Casters {
        const Stage& stage;
        LayerMask layers;
        float smallest; ///< m across
    };

    /// Adds where the stale boxes lie, in a few rectangles.
    static void AddStaleAreas(std::vector<Rect>& areas, const Cascade& cascade, const Casters& casters,
                              const std::vector<Bounds>& stale);
    static bool CastsAtRest(const Drawable& drawable, const Cascade& cascade, const Casters& casters);
    /// Draws some of the stale areas afresh, and takes them off the list. Returns those it drew.
    std::vector<Rect> Patch(Gl::Device& device, const Cascade& cascade, const Casters& casters,
                            std::vector<Rect>& stale, int left);
    /// Adds what came to rest to the map shown, and the areas it took to `drawn`.
    static void DrawArrivals(Gl::Device& device, const Cascade& cascade, const Casters& casters, int left,
                             std::vector<Rect>& drawn);
    /// Takes a square of at most `side` texels from the last of the areas, and leaves the rest of it on the list.
    static Rect TakeTile(std::vector<Rect>& areas, float side);
    /// At most: the whole of each mesh, in one draw.
    static Graphics::FrameCost CostOf(const std::vector<const Drawable*>& casters);
    /// Whether this frame has room for a strip or patch of that cost.
    bool Fits(Graphics::FrameCost more) const;
    void DrawMoving(Gl::Device& device, const Casters& casters);
    /// Starts, goes on with or finishes drawing a cascade afresh; true when `shown` has just been replaced.
    bool Redrawn(Gl::Device& device, Cascade& shown, Redraw& redraw, const Casters& casters, Vec3 center, float radius,
                 Vec3 toSun, bool wholly);

    Gl::Handle texture_, framebuffer_;
    Gl::Handle restingTexture_, restingFramebuffer_; ///< the near map without what moves
    Gl::Handle asideTexture_, asideFramebuffer_;     ///< where a map is drawn afresh
    Cascade near_, far_;
    Redraw nearRedraw_, farRedraw_;
    std::vector<Rect> nearStale_, farStale_; ///< areas of each map still to be drawn afresh
    std::vector<Rect> movingAreas_;
    LayerMask layers_ = 0;
    std::int64_t drawnFrame_ = -1;
    Graphics::FrameCost worked_; ///< on strips and patches in this frame
};

} // namespace Drevolt
