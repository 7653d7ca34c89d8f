/*
 * Turns the pieces that effects hand in into geometry for one view. Billboards, cards, streaks and
 * strips end up as four-cornered sprites in AddSprite, which drops those that would not show and
 * notes the distance of the rest, while solids are baked into one mesh. The view is held by
 * reference, so it must outlive the batch.
 */
#include "engine/render/effects/effect_batch.h"

#include "engine/render/effects/looks.h"

namespace Drevolt {
namespace {

constexpr float kSunOnSmoke = 0.7f;  ///< share of full sunlight
constexpr float kFaintest = 0.004f;  ///< alpha
constexpr float kThinnest = 0.0016f; ///< width over distance, about two pixels; a thinner strip would break up
// Smoke around the camera thins out: it would show as flat cards, and fill the screen many times over.
constexpr float kGoneWithin = 0.3f, kWholeBeyond = 0.8f; ///< times its size

} // namespace

EffectBatch::EffectBatch(const View& view) : view_(view), frustum_(view.viewProjection) {
    // Sky and sun are summed as linear light, and the square root brings the sum roughly back to
    // display brightness. The cap at 1 means that light can darken an ink but not brighten it.
    const Vec3 light = glm::min(glm::sqrt(Linear(view.atmosphere.ambientSky) + view.sunlight * kSunOnSmoke), 1.0f);
    light_ = {light.r, light.g, light.b};
}

PackedColor EffectBatch::Blend(const Ink& ink) const {
    const Color color = ink.lit ? ink.color * light_ : ink.color;
    // At alpha 0.5 the colour is halved either way; `additive` 0 then keeps alpha 0.5, and 1 makes
    // it 0, so what is behind stays whole.
    return Pack(color.Shaded(color.a).WithAlpha(color.a * (1 - ink.additive)));
}

void EffectBatch::AddSprite(const std::array<Vec3, 4>& corners, const Ink& from, const Ink& to) {
    Bounds bounds;
    for (Vec3 corner : corners)
        bounds.Include(corner);
    // Both ends must be faint, or a strip that fades out would lose its last piece.
    if (std::max(from.color.a, to.color.a) < kFaintest || !frustum_.Touches(bounds))
        return;
    const Rect cell = AtlasCell(from.look);
    const PackedColor bottom = Blend(from), top = Blend(to);
    // Has to come before the push, while the size is still the index of the new sprite.
    distances_.emplace_back(DistanceSquared(bounds.Center(), view_.eye), sprites_.size());
    sprites_.push_back({{{corners[0], bottom, cell.min},
                         {corners[1], top, {cell.min.x, cell.max.y}},
                         {corners[2], top, cell.max},
                         {corners[3], bottom, {cell.max.x, cell.min.y}}}});
}

void EffectBatch::AddBillboard(Ink ink, Vec3 center, float degrees, float size) {
    // A puff 2 m across is gone at 0.6 m, half there at 1.1 m and whole from 1.6 m.
    ink.color.a *= InverseLerp(kGoneWithin * size, kWholeBeyond * size, Distance(center, view_.eye));
    AddCard(ink, center, view_.rotation * AroundAxis(degrees, kForward), size);
}

void EffectBatch::AddCard(const Ink& ink, Vec3 center, Quat facing, float size) {
    const Vec3 right = facing * kRight * (size / 2), up = facing * kUp * (size / 2);
    AddSprite({center - right - up, center - right + up, center + right + up, center + right - up}, ink, ink);
}

void EffectBatch::AddStreak(const Ink& ink, Vec3 tail, Vec3 extent, float width) {
    AddStrip({ink, tail, extent, width}, {ink, tail + extent, extent, width});
}

void EffectBatch::AddStrip(const StripEnd& from, const StripEnd& to) {
    const auto sideOf = [this](const StripEnd& end) {
        const Vec3 sight = end.position - view_.eye;
        // Square to both the strip and the line of sight, so the flat side meets the eye. At 10 m
        // the width is at least 0.016 m.
        return Normalized(Cross(end.along, sight)) * (std::max(end.width, Length(sight) * kThinnest) / 2);
    };
    const Vec3 fromSide = sideOf(from), toSide = sideOf(to);
    AddSprite({from.position - fromSide, to.position - toSide, to.position + toSide, from.position + fromSide},
              from.ink, to.ink);
}

void EffectBatch::AddSolid(const Ink& ink, Vec3 center, Quat rotation, float size) {
    const Bounds bounds = Bounds::Around(center, Vec3{size});
    if (size < Distance(center, view_.eye) * kThinnest / 2 || !frustum_.Touches(bounds))
        return;
    if (!solids_)
        solids_ = std::make_shared<Mesh>(Mesh{.dynamic = true});
    const Mesh& solid = SolidOf(ink.look);
    const glm::mat3 turn = glm::mat3_cast(rotation);
    // Indices go in before the vertices, since the count so far is their offset: after 24
    // vertices, index 3 becomes 27.
    for (std::uint32_t index : solid.indices)
        solids_->indices.push_back(std::uint32_t(solids_->positions.size()) + index);
    for (std::size_t i = 0; i < solid.positions.size(); ++i) {
        solids_->positions.push_back(center + turn * solid.positions[i] * size);
        solids_->normals.push_back(turn * solid.normals[i]);
    }
    // Resizing fills only the new entries, so solids added earlier keep their colours and glows.
    solids_->colors.resize(solids_->positions.size(), Pack(ink.color.WithAlpha(1)));
    solids_->glows.resize(solids_->positions.size(), ink.lit ? 0 : 1);
    solids_->bounds.Include(bounds);
}

std::vector<Sprite> EffectBatch::SpritesBackToFront() const {
    auto order = distances_;
    // Farthest first, so that nearer sprites blend over them; equal distances keep the order of
    // adding.
    std::ranges::stable_sort(order, std::greater{}, [](const auto& entry) { return entry.first; });
    std::vector<Sprite> sorted;
    sorted.reserve(order.size());
    for (const auto& [distance, index] : order)
        sorted.push_back(sprites_[index]);
    return sorted;
}

} // namespace Drevolt
