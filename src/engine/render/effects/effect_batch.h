// Gathers the pieces of all effects that one view sees: the flat ones for one draw, the solid ones for another.
#pragma once

#include "engine/render/effects/effect.h"
#include "engine/render/view.h"

namespace Drevolt {

struct Ink {
    Look look;
    Color color;
    float additive;
    bool lit;
};

struct StripEnd {
    Ink ink;
    Vec3 position;
    Vec3 along;
    float width;
};

struct SpriteVertex {
    Vec3 position;
    PackedColor color; ///< premultiplied; light that only adds has no alpha
    Vec2 uv;
};
using Sprite = std::array<SpriteVertex, 4>;

class EffectBatch {
public:
    explicit EffectBatch(const View& view);

    void AddBillboard(Ink ink, Vec3 center, float degrees, float size);
    void AddCard(const Ink& ink, Vec3 center, Quat facing, float size);
    /// Reaches from `tail` to `tail + extent`.
    void AddStreak(const Ink& ink, Vec3 tail, Vec3 extent, float width);
    void AddStrip(const StripEnd& from, const StripEnd& to);
    void AddSolid(const Ink& ink, Vec3 center, Quat rotation, float size);

    std::vector<Sprite> SpritesBackToFront() const;
    /// In world space; null when there are none.
    const std::shared_ptr<Mesh>& Solids() const { return solids_; }

private:
    PackedColor Blend(const Ink& ink) const;
    void AddSprite(const std::array<Vec3, 4>& corners, const Ink& from, const Ink& to);

    const View& view_;
    Frustum frustum_;
    Color light_;
    std::vector<Sprite> sprites_;
    std::vector<std::pair<float, std::size_t>> distances_; ///< with the index of the sprite
    std::shared_ptr<Mesh> solids_;
};

} // namespace Drevolt
