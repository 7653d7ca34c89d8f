/*
 * Builds the clouds and stars once as meshes, then draws them for each view and fills the rest of
 * the sky with a dome. The matrix holds the view's rotation but not its position, so the sky never
 * comes nearer as the eye moves. Draw relies on the depths that the opaque surfaces have left. It
 * also leaves the depth range at the sky's share, so the caller has to set its own again.
 */
#include "engine/render/gl/sky_pass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Drevolt::Gl {
namespace {

constexpr float kSkyRadius = 100; ///< only its proportion to the shapes' sizes matters
constexpr int kCloudCount = 44;
constexpr int kStarCount = 1400;
constexpr float kCloudDrift = 0.06f;                                               ///< degrees a second
constexpr Color kSunDisc{1, 0.98f, 0.9f, 0.75f}, kMoonDisc{0.9f, 0.94f, 1, 0.16f}; ///< alpha is the halo's strength

/// A row of lumps on a flat base, highest near the middle and longest across the line of sight.
void AddCloud(ModelBuilder& sky, Generator& random, const Mat4& place) {
    const Shape lump = Shapes::Lathe({{0.75f, 0}, {1, 0.3f}, {0.9f, 0.72f}, {0.5f, 1.1f}, {0, 1.2f}}, 7);
    const int lumps = random.Index(3, 6);
    const float peak = random.Range(-0.4f, 0.4f);
    for (int i = 0; i < lumps; ++i) {
        const float along = float(i) / float(lumps - 1) * 2 - 1;
        // With the peak at 0, a middle lump gets 1.45, and an end one 1.45 - 0.95 = 0.5, which is
        // raised to 0.55; the random factor comes on top.
        const float size = random.Range(0.85f, 1.15f) * std::max(0.55f, 1.45f - 0.95f * std::abs(along - peak));
        sky.Add(lump,
                {.at = {along * float(lumps) * 0.42f, 0, random.Range(-0.35f, 0.35f)},
                 .rot = {0, random.Range(0, 360), 0},
                 .scale = Vec3{size},
                 .vary = 0},
                place);
    }
}

/// Any first part of the clouds is spread all around.
Mesh MakeClouds() {
    // Bearings run 0, 137.5, 275, 52.5 and so on, so neighbours in the mesh stand far apart in the
    // sky. SkyPass::Draw counts on this when it shows only the first triangles.
    constexpr float kGoldenAngle = 137.5f;
    Generator random(7);
    ModelBuilder sky;
    for (int cloud = 0; cloud < kCloudCount; ++cloud) {
        const float height = random.Value();
        // Squaring crowds the clouds towards the horizon: a height of 0.5 gives 15 degrees instead
        // of 25.
        const float elevation = 5 + 40 * height * height, bearing = float(cloud) * kGoldenAngle;
        const float size = random.Range(1.6f, 2.8f) * (1 + elevation / 24);
        const Vec3 at = FromEuler(-elevation, bearing, 0) * kForward * kSkyRadius;
        AddCloud(sky, random, Placement(at, {0, bearing + random.Range(-25, 25), 0}, Vec3{1.1f, 0.9f, 0.8f} * size));
    }
    return *sky.Build().mesh;
}

Mesh MakeStars() {
    Generator random(3);
    ModelBuilder sky;
    for (int star = 0; star < kStarCount; ++star) {
        Vec3 direction = random.Direction();
        // Mirrors the lower half upwards, so that no star is spent below the horizon.
        direction.y = std::abs(direction.y);
        const float brightness = std::pow(random.Value(), 3.0f), half = 0.13f + 0.12f * brightness;
        const Quat facing = LookRotation(direction);
        // At 130 against the clouds' 100, the stars lie behind the clouds and are hidden by their
        // depth.
        const auto corner = [&](float x, float y) { return facing * Vec3{x * half, y * half, 1.3f * kSkyRadius}; };
        sky.AddFace({corner(-1, 0), corner(0, 1), corner(1, 0), corner(0, -1)},
                    {.color = kWhite.WithAlpha(0.35f + 0.65f * brightness), .glow = 1});
    }
    return *sky.Build().mesh;
}

} // namespace

// The root softens the exposure: 4 only doubles the colour. Alpha is put back unchanged, since it
// carries a halo's strength or the stars' visibility.
Color Exposed(const Material& sky, Color color) {
    return (color * sky.skyTint).Shaded(std::sqrt(std::max(sky.exposure, 0.0f))).WithAlpha(color.a);
}

SkyPass::SkyPass() : clouds_(MakeClouds()), stars_(MakeStars()) {}

void SkyPass::Draw(Device& device, const View& view) const {
    const Material& sky = *view.atmosphere.sky;
    // The view's own lens, if it has one, but with a depth range that suits the shapes.
    const float aspect = view.projection[1].y / view.projection[0].x;
    // Recovers the angle from the projection: an entry of 1.732 gives 2 * atan(0.577), or 60
    // degrees. An orthographic view has no angle and gets one radian.
    const float angle = view.orthographic ? 1 : 2 * std::atan(1 / view.projection[1].y);
    const Mat4 lens = glm::perspectiveLH_NO(angle, aspect, kSkyRadius / 10, kSkyRadius * 2);
    const Mat4 toScreen = lens * glm::mat4_cast(Inverse(view.rotation));

    const auto drawShapes = [&](const Mesh& shapes, float share, Color color, Quat turn) {
        if (share <= 0 || color.a <= 0)
            return;
        const Program& program = device.Use(Shader::SkyShapes);
        SetUniform(program.matrix, toScreen * glm::mat4_cast(turn));
        SetUniform(program.finish, Channels(color));
        // The matrix turns the mesh, so the sun's direction is turned back into the mesh's own
        // space.
        SetUniform(program.uvTransform, Vec4{Inverse(turn) * view.toSun, 0});
        Bind(shapes);
        const std::size_t triangles = shapes.indices.size() / 3;
        // Cuts between whole triangles: a share of 0.25 of 1000 triangles draws 250, which is 750
        // indices.
        device.Draw(0, std::size_t(float(triangles) * Clamp01(share)) * 3);
    };
    glDepthRangef(kWorldDepth, 1);
    Device::SetState(Blending::Opaque, Depth::TestAndWrite, true);
    drawShapes(clouds_, sky.clouds, Exposed(sky, sky.cloudColor), AroundAxis(Time::Now() * kCloudDrift, kUp));
    drawShapes(stars_, 1, Exposed(sky, kWhite.WithAlpha(sky.night)), {});

    Device::SetState(Blending::Opaque, Depth::Test, false);
    const Program& dome = device.Use(Shader::SkyDome);
    SetUniform(dome.matrix, glm::inverse(toScreen));
    SetUniform(dome.finish, Channels(Exposed(sky, Lerp(kSunDisc, kMoonDisc, sky.night))));
    device.Cover();
}

} // namespace Drevolt::Gl
