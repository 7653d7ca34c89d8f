/*
 * Fills the block of values that the shaders share for a view, clears the target and runs the
 * passes in order. The sky comes after the opaque surfaces, so that it only fills what they leave
 * free, and before the see-through ones, which must blend over it. The world and the sky split the
 * depth range between them.
 */
#include "engine/render/gl/view_pass.h"

#include "engine/render/effects/looks.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/surface_pass.h"

namespace Drevolt::Gl {
namespace {

Color MeanColor(const Texture* texture) {
    constexpr std::size_t kSamples = 61;
    if (!texture || texture->pixels.empty())
        return kWhite;
    Color sum = kClear;
    // Takes evenly spaced pixels: every hundredth of 6100. A picture of fewer than 61 counts some
    // pixels more than once.
    for (std::size_t i = 0; i < kSamples; ++i)
        sum = sum + Unpack(texture->pixels[i * texture->pixels.size() / kSamples]);
    return sum * (1.0f / kSamples);
}

ViewBlock BlockOf(const View& view) {
    const Atmosphere& air = view.atmosphere;
    const Material& sky = *air.sky;
    const auto light = [](Color color) { return Vec4{Linear(color), 0}; };
    return {.viewProjection = view.viewProjection,
            .eye = {view.eye, 1},
            .toSun = {view.toSun, 0},
            .sunColor = {view.sunlight, 0},
            .ambientSky = light(air.ambientSky),
            .ambientEquator = light(air.ambientEquator),
            .ambientGround = light(air.ambientGround),
            .zenith = Channels(Exposed(sky, sky.zenith)),
            .horizon = Channels(air.fog ? air.fogColor : Exposed(sky, sky.horizon)),
            .reflection = Channels(MeanColor(air.reflection.get())),
            .air = {air.haze, air.fog ? air.fogDensity : 0, 0, 0}};
}

void Clear(const View& view) {
    // The colour is scaled by its own alpha, to match the premultiplied blending of the later
    // passes.
    const Color color = view.background.Shaded(view.background.a);
    glClearColor(color.r, color.g, color.b, color.a);
    // Clearing obeys the depth mask, and see-through runs and sprites of an earlier view may have
    // left it off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (view.clear == Camera::Clear::Depth ? 0 : GL_COLOR_BUFFER_BIT));
}

} // namespace

ViewPass::ViewPass()
    : sprites_(sizeof(SpriteVertex), {{kPosition, 3, GL_FLOAT, false, offsetof(SpriteVertex, position)},
                                      {kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(SpriteVertex, color)},
                                      {kUv, 2, GL_FLOAT, false, offsetof(SpriteVertex, uv)}}),
      looks_(PaintLookAtlas()), ripples_(PaintRipples()) {}

void ViewPass::Draw(Device& device, const View& view, const ViewShadows& shadows, const std::vector<Sprite>& sprites) {
    ViewBlock block = BlockOf(view);
    // The map fills in its part of the block, so this must come before SetView.
    if (shadows.map)
        shadows.map->Apply(block, shadows.withNearMap);
    device.SetView(block);
    Clear(view);

    SurfacePass surfaces(device, view, shadows.map ? kShadowed | (shadows.soft ? kSoftShadows : 0u) : 0u, *ripples_);
    glDepthRangef(0, kWorldDepth);
    surfaces.DrawOpaque();
    if (view.clear == Camera::Clear::Sky)
        sky_.Draw(device, view);
    // Set again because the sky moves the range to its own share.
    glDepthRangef(0, kWorldDepth);
    surfaces.DrawTransparent();
    DrawSprites(device, sprites);
    glDepthRangef(0, 1);
}

void ViewPass::DrawSprites(Device& device, const std::vector<Sprite>& sprites) {
    if (sprites.empty())
        return;
    std::vector<std::uint32_t> indices;
    // Each sprite has four corners and becomes two triangles: the second one gives 4, 5, 6 and 4,
    // 6, 7.
    for (std::uint32_t first = 0; first < sprites.size() * 4; first += 4)
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    // The sprites go up as raw bytes, so each must be exactly four vertices without padding.
    sprites_.Fill(std::as_bytes(std::span(sprites)), indices, true);
    // Sprites test depth but do not write it, so they never cut into each other; they blend in the
    // order of the list.
    Device::SetState(Blending::Premultiplied, Depth::Test, false);
    device.Use(Shader::Sprite);
    Bind(*looks_);
    device.Draw(0, indices.size());
}

} // namespace Drevolt::Gl
