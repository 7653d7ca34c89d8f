/*
 * Turns a shader and a mix of features into a linked program, sets blending and depth state, and
 * counts what is drawn. A pass asks Use for a program, which is compiled on first request and kept
 * in a map, then sets its uniforms and calls Draw or Cover. The view's uniform block sits at
 * binding 0 and is shared by the programs. All of it needs a current context.
 */
#include "engine/render/gl/device.h"

#include <fmt/format.h>

#include "engine/platform/display.h"
#include "engine/render/gl/shaders.h"

namespace Drevolt::Gl {
namespace {

constexpr int kTrianglesAHelping = 12000;

// The array follows the order of the Shader enum, whose value is the index.
std::string_view SourceOf(Shader shader) {
    return std::array{Shaders::kSurface,   Shaders::kSprite,      Shaders::kSkyDome,
                      Shaders::kSkyShapes, Shaders::kSmoothEdges, Shaders::kOverlay}[int(shader)];
}

// Bit n of the features turns on name n, so the order must match Feature: kDepthOnly | kTextured
// is 5, bits 0 and 2, and gives DEPTH_ONLY and TEXTURED. The lamp bits lie past the end of the
// names and become a count instead.
std::string DefinesFor(unsigned features) {
    constexpr std::array kNames{"DEPTH_ONLY", "SKINNED", "TEXTURED", "UNLIT",
                                "WATER",      "GRAIN",   "SHADOWED", "SOFT_SHADOWS"};
    std::string defines = fmt::format("#define MAX_BONES {}\n", Mesh::kMaxBones);
    for (std::size_t bit = 0; bit < kNames.size(); ++bit)
        if (features & (1u << bit))
            defines += fmt::format("#define {}\n", kNames[bit]);
    if (features & (kFewLamps | kManyLamps))
        defines += fmt::format("#define LAMPS {}\n", features & kManyLamps ? kManyLampsCount : kFewLampsCount);
    return defines;
}

void AttachStage(GLuint program, GLenum stage, Shader shader, unsigned features) {
    const std::string source =
        fmt::format("#version 300 es\n{}{}{}{}", stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "",
                    DefinesFor(features), Shaders::kPrelude, SourceOf(shader));
    const char* text = source.c_str();
    const GLuint compiled = glCreateShader(stage);
    glShaderSource(compiled, 1, &text, nullptr);
    glCompileShader(compiled);
    GLint accepted = GL_FALSE;
    glGetShaderiv(compiled, GL_COMPILE_STATUS, &accepted);
    std::array<char, 512> log{};
    glGetShaderInfoLog(compiled, log.size(), nullptr, log.data());
    glAttachShader(program, compiled);
    // The shader is only marked here; it lives on for as long as the program has it attached.
    glDeleteShader(compiled);
    if (!accepted)
        throw DisplayError(fmt::format("Cannot draw: the graphics driver refused a shader ({})", log.data()));
}

Program Link(Shader shader, unsigned features) {
    const GLuint name = glCreateProgram();
    for (GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER})
        AttachStage(name, stage, shader, features);
    glLinkProgram(name);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked)
        throw DisplayError("Cannot draw: the graphics driver could not link a shader");

    // A uniform that this mix does not use gets location -1, which glUniform calls ignore, so
    // passes may set it regardless.
    const auto at = [name](const char* uniform) { return glGetUniformLocation(name, uniform); };
    glUseProgram(name);
    // The sampler's unit is stored in the program, so setting it once is enough, but the program
    // must be in use.
    glUniform1i(at("u_shadowMap"), kShadowMapUnit);
    return {name,           at("u_pose"),        at("u_tints"),    at("u_windowLight"),
            at("u_finish"), at("u_uvTransform"), at("u_coverage"), at("u_lamps"),
            at("u_matrix")};
}

} // namespace

Device::Device() {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
    // Gives binding 0 a buffer, so that something is bound there before the first real view.
    SetView({});
}

const Program& Device::Use(Shader shader, unsigned features) {
    auto found = programs_.find({shader, features});
    // Link runs before the insertion, so a mix that fails to compile leaves no entry. Map entries
    // stay put, so returned references outlast later insertions.
    if (found == programs_.end())
        found = programs_.emplace(std::pair{shader, features}, Link(shader, features)).first;
    glUseProgram(found->second.name);
    return found->second;
}

void Device::SetView(const ViewBlock& view) {
    // A new buffer each time, so that draws still in flight need not be waited for.
    view_ = Handle(Handle::Kind::Buffer);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, view_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof view, &view, GL_STREAM_DRAW);
}

void Device::SetState(Blending blending, Depth depth, bool cullBackFaces) {
    Switch(GL_BLEND, blending == Blending::Premultiplied);
    Switch(GL_DEPTH_TEST, depth != Depth::Ignore);
    glDepthMask(depth == Depth::TestAndWrite);
    Switch(GL_CULL_FACE, cullBackFaces);
    glFrontFace(GL_CW);
}

void Device::Draw(std::size_t firstIndex, std::size_t indexCount) {
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    Count(int(indexCount / 3));
}

void Device::Cover() {
    // No attributes are enabled here, so the vertex shader has to make the three corners itself.
    glBindVertexArray(noVertices_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(1);
}

void Device::Count(int triangles) {
    cost.triangles += triangles;
    ++cost.draws;
    // A software driver works on vertices in the calling thread, and its other threads fill no pixel until it is
    // flushed. Fed in helpings, the two go on side by side. A real GPU, a phone's above all, is better left alone.
    trianglesHeld_ += triangles;
    if (trianglesHeld_ >= kTrianglesAHelping && Display::DrawsInSoftware()) {
        glFlush();
        trianglesHeld_ = 0;
    }
}

} // namespace Drevolt::Gl
