/*
 * Splits each drawable into runs of one material, sorts the runs and draws them. The constructor
 * picks the shader features of every run and files it as opaque or see-through; DrawOpaque and
 * DrawTransparent then sort and draw their own list. Runs hold plain pointers, so the view, its
 * drawables and their materials must outlive the pass. DrawDepth shares the splitting and the
 * posing, but keeps no list and draws at once.
 */
#include "engine/render/gl/surface_pass.h"

namespace Drevolt::Gl {
namespace {

using Kind = Material::Kind;

constexpr Vec4 kWindowLight{0.9f, 0.48f, 0.12f, 0}; ///< linear
// Keeps the logarithm in Add away from zero. At 4 m it gives 2 * 1.5 = 3, so everything up to
// about 6.3 m shares band 3; 10 m falls in band 4 and 100 m in band 9.
constexpr float kNearestBand = 4;                   ///< m
// Marks get twice this and seas once, negated, so they sort before anything whose order is its
// negated distance.
constexpr float kFarthest = 1e6f;                   ///< m

/// Calls `visit(material, firstIndex, indexCount)`.
void ForEachRun(const Drawable& drawable, auto visit) {
    // Static because a Run keeps the address of its material after this call has ended.
    static const Material kPlain;
    const Mesh& mesh = *drawable.mesh;
    std::size_t first = 0;
    // There is one run more than there are starts: starts of 30 and 90 in 120 indices give 0 to
    // 30, 30 to 90 and 90 to 120. An empty run is skipped but still counted, so later materials
    // keep their places.
    for (std::size_t run = 0; run <= mesh.materialStarts.size(); ++run) {
        const std::size_t end = run < mesh.materialStarts.size() ? mesh.materialStarts[run] : mesh.indices.size();
        const bool hasOwn = drawable.materials && run < drawable.materials->size() && (*drawable.materials)[run];
        if (end > first)
            visit(hasOwn ? *(*drawable.materials)[run] : kPlain, first, end - first);
        first = end;
    }
}

// Sends three rows of four for each bone, as the last row of the matrix says nothing. The pose
// needs at least one matrix, whose determinant is read below, and at most kMaxBones.
void SetPose(const Program& program, const Drawable& drawable) {
    static std::array<glm::mat3x4, Mesh::kMaxBones> rows;
    for (std::size_t i = 0; i < drawable.pose.size(); ++i)
        rows[i] = glm::transpose(glm::mat4x3(drawable.pose[i]));
    glUniformMatrix3x4fv(program.pose, GLsizei(drawable.pose.size()), GL_FALSE, &rows[0][0].x);
    // A mirroring pose turns the winding of the triangles around, so the front face has to change
    // with it or culling would take the wrong side.
    glFrontFace(glm::determinant(glm::mat3(drawable.pose[0])) < 0 ? GL_CCW : GL_CW);
}

bool Reaches(const Lamp& lamp, const Drawable& drawable) {
    return Distance(drawable.bounds, lamp.position) < lamp.range;
}

} // namespace

SurfacePass::SurfacePass(Device& device, const View& view, unsigned shadowFeatures, const Texture& ripples)
    : device_(device), view_(view), ripples_(ripples) {
    for (const Drawable* drawable : view.drawables)
        Add(*drawable, shadowFeatures);
}

void SurfacePass::Add(const Drawable& drawable, unsigned shadowFeatures) {
    const auto lamps = std::ranges::count_if(view_.lamps, [&](const Lamp& lamp) { return Reaches(lamp, drawable); });
    // The same threshold as in SetLamps, so the shader variant and the number of slots sent agree.
    const unsigned lighting = shadowFeatures | (lamps > kFewLampsCount ? kManyLamps : lamps > 0 ? kFewLamps : 0u);
    const float distance = Distance(drawable.bounds.Center(), view_.eye);
    ForEachRun(drawable, [&](const Material& material, std::size_t firstIndex, std::size_t indexCount) {
        unsigned features = (drawable.skinned ? kSkinned : 0u) | (material.texture ? kTextured : 0u);
        // Replaces the features instead of adding to them: water drops the skinned, textured and
        // lamp variants.
        if (material.kind == Kind::Water)
            features = kWater;
        else if (material.kind == Kind::Unlit || material.kind == Kind::Additive)
            features |= kUnlit;
        else
            features |= lighting | (material.grain > 0 ? kGrain : 0u);

        // Sorting is ascending, so a negated distance draws the farthest first, as blending needs.
        Run run{&drawable, &material, firstIndex, indexCount, features, -distance};
        if (material.IsOpaque()) {
            // Front to back, but in bands, so that within one the shader seldom changes.
            run.order = std::floor(std::log2(std::max(distance, kNearestBand)) * 1.5f);
            opaque_.push_back(run);
            return;
        }
        // Marks and seas span the map, so their centres say nothing: they lie under whatever else is see-through.
        if (material.kind == Kind::Decal)
            run.order = -2 * kFarthest;
        else if (material.kind == Kind::Water)
            run.order = -kFarthest;
        transparent_.push_back(run);
    });
}

void SurfacePass::DrawOpaque() {
    Device::SetState(Blending::Opaque, Depth::TestAndWrite, true);
    Draw(opaque_);
}

void SurfacePass::DrawTransparent() {
    Device::SetState(Blending::Premultiplied, Depth::Test, true);
    // Only sets the amount, which pulls marks towards the eye and off the surface they lie on.
    // SetMaterial switches the offset on for each mark, and the last run may leave it on, hence
    // the disabling below.
    glPolygonOffset(-1, -4);
    Draw(transparent_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SurfacePass::Draw(std::vector<Run>& runs) {
    // Features only decide between equal orders, which bands make common among opaque runs. Full
    // ties keep the order of the view.
    std::ranges::stable_sort(runs, {}, [](const Run& run) { return std::pair{run.order, run.features}; });
    for (const Run& run : runs) {
        const Program& program = device_.Use(Shader::Surface, run.features);
        // Uniforms go to the program in use, so this must follow Use.
        SetMaterial(program, *run.material);
        SetPose(program, *run.drawable);
        if (run.features & (kFewLamps | kManyLamps))
            SetLamps(program, *run.drawable);
        Bind(*run.drawable->mesh);
        device_.Draw(run.firstIndex, run.indexCount);
    }
}

void SurfacePass::SetMaterial(const Program& program, const Material& material) const {
    std::array<Vec4, 4> tints{Channels(material.color)};
    for (std::size_t i = 0; i < material.tints.size(); ++i)
        tints[i + 1] = Channels(material.color * material.tints[i]);
    glUniform4fv(program.tints, tints.size(), &tints[0].x);
    // With windows, the glow moves to the window light and grows with the night: a glow of 2 at a
    // night of 0.5 gives the window light once.
    const float glow = material.windows ? 0 : material.glow;
    SetUniform(program.windowLight,
               kWindowLight * (material.windows ? material.glow * view_.atmosphere.sky->night : 0));
    SetUniform(program.finish, Vec4{glow, material.gloss, 2 * material.grain, 1 / material.grainSize});
    SetUniform(program.uvTransform, Vec4{material.tiling, material.offset});
    // Under premultiplied blending a coverage of 0 leaves what lies behind undimmed, so the colour
    // is simply added.
    glUniform1f(program.coverage, material.kind == Kind::Additive ? 0 : 1);
    if (material.texture || material.kind == Kind::Water)
        Bind(material.texture ? *material.texture : ripples_);
    Switch(GL_CULL_FACE, !material.twoSided);
    Switch(GL_POLYGON_OFFSET_FILL, material.kind == Kind::Decal);
    // Seas write depth although they are see-through, so see-through things below the surface,
    // which are drawn later, stay hidden.
    glDepthMask(material.IsOpaque() || material.kind == Kind::Water);
}

void SurfacePass::SetLamps(const Program& program, const Drawable& drawable) const {
    std::array<glm::mat3x4, kManyLampsCount> slots;
    slots.fill(glm::mat3x4(0));
    std::size_t used = 0;
    // Takes lamps in the view's order; those beyond the last slot are dropped.
    for (const Lamp& lamp : view_.lamps)
        if (used < slots.size() && Reaches(lamp, drawable))
            slots[used++] = {Vec4{lamp.position, 1 / (lamp.range * lamp.range)}, Vec4{lamp.light, lamp.coneOffset},
                             Vec4{lamp.coneAxis, 0}};
    // Sends the unused slots too, zeroed, so no lamp of the drawable before lingers in the
    // program.
    glUniformMatrix3x4fv(program.lamps, used > kFewLampsCount ? kManyLampsCount : kFewLampsCount, GL_FALSE,
                         &slots[0][0].x);
}

void DrawDepth(Device& device, const Drawable& drawable) {
    ForEachRun(drawable, [&](const Material& material, std::size_t firstIndex, std::size_t indexCount) {
        if (!material.IsOpaque())
            return;
        SetPose(device.Use(Shader::Surface, kDepthOnly | (drawable.skinned ? kSkinned : 0u)), drawable);
        Switch(GL_CULL_FACE, !material.twoSided && drawable.shadows != ShadowMode::TwoSided);
        Bind(*drawable.mesh);
        device.Draw(firstIndex, indexCount);
    });
}

std::shared_ptr<Texture> PaintRipples() {
    // Whole numbers of waves across the texture, so that it tiles.
    static constexpr std::array<Vec2, 9> kWaves{
        {{1, 2}, {3, -1}, {-2, 3}, {5, 2}, {4, -5}, {1, 7}, {-8, 3}, {9, 7}, {12, -5}}};
    std::shared_ptr<Texture> ripples = Texture::Painted({128, 128}, [](Vec2 place) {
        Vec2 slope{0.5f};
        // The phase, such as 1 * 2 for the first wave, keeps the waves from all crossing zero at
        // the same place. A flat spot is 0.5, which leaves room for negative slopes.
        for (Vec2 wave : kWaves)
            slope += Normalized(wave) * 0.085f * std::sin(kPi * Dot(wave, place) + wave.x * wave.y);
        return Color{slope.x, slope.y, 0};
    });
    ripples->repeats = true;
    return ripples;
}

} // namespace Drevolt::Gl
