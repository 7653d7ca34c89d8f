// What every pass needs of the OpenGL context: programs, blending, and draws that are counted.
#pragma once

#include <map>

#include "engine/render/gl/objects.h"
#include "engine/render/graphics.h"

namespace Drevolt::Gl {

enum class Shader { Surface, Sprite, SkyDome, SkyShapes, SmoothEdges, Overlay };

/// Switches in the shader sources. Each mix is compiled when it is first used.
enum Feature : unsigned {
    kDepthOnly = 1 << 0,
    kSkinned = 1 << 1,
    kTextured = 1 << 2,
    kUnlit = 1 << 3,
    kWater = 1 << 4,
    kGrain = 1 << 5,
    kShadowed = 1 << 6,
    kSoftShadows = 1 << 7,
    kFewLamps = 1 << 8,
    kManyLamps = 1 << 9,
};
inline constexpr int kFewLampsCount = 2, kManyLampsCount = 6;
inline constexpr GLint kShadowMapUnit = 1;

/// A linked program and the locations of its uniforms.
struct Program {
    GLuint name;
    GLint pose, tints, windowLight, finish, uvTransform, coverage, lamps, matrix;
};

/// The shaders' `View` block, which explains the fields.
struct ViewBlock {
    Mat4 viewProjection, nearShadow, farShadow;
    Vec4 shadowTexel, eye, toSun, sunColor, ambientSky, ambientEquator, ambientGround, zenith, horizon, reflection, air;
};

enum class Blending { Opaque, Premultiplied };
enum class Depth { Ignore, Test, TestAndWrite };

class Device {
public:
    Device();

    const Program& Use(Shader shader, unsigned features = 0);
    void SetView(const ViewBlock& view);
    static void SetState(Blending blending, Depth depth, bool cullBackFaces);

    /// From the bound geometry.
    void Draw(std::size_t firstIndex, std::size_t indexCount);
    /// One triangle over the whole target.
    void Cover();

    Graphics::FrameCost cost;

private:
    void Count(int triangles);

    int trianglesHeld_ = 0; ///< since the driver was last told to get on with them
    std::map<std::pair<Shader, unsigned>, Program> programs_;
    Handle view_{Handle::Kind::Buffer};
    Handle noVertices_{Handle::Kind::VertexArray};
};

inline void SetUniform(GLint location, Vec4 value) { glUniform4fv(location, 1, &value.x); }
inline void SetUniform(GLint location, const Mat4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, &value[0].x); }
inline void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }
inline Vec4 Channels(Color color) { return {color.r, color.g, color.b, color.a}; }

} // namespace Drevolt::Gl
