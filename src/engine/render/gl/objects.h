// Owners of OpenGL objects, and the uploaded forms of meshes and textures.
#pragma once

#include <span>

#include <GLES3/gl3.h>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Drevolt {
namespace Gl {

/// May be dropped on any thread and at any time: the object itself is deleted by `DeleteDropped`.
class Handle {
public:
    enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer };

    Handle() = default;
    explicit Handle(Kind kind);
    Handle(Handle&& other) noexcept { *this = std::move(other); }
    Handle& operator=(Handle&& other) noexcept;
    ~Handle();

    operator GLuint() const { return name_; }
    /// False when empty, or made for a context that is gone.
    bool IsAlive() const;

    static void DeleteDropped();
    static void ForgetContext();

private:
    Kind kind_ = Kind::Buffer;
    GLuint name_ = 0;
    int context_ = 0;
};

/// The locations that all shaders agree on.
enum Attribute : GLuint { kPosition, kNormalGlow, kColor, kUv, kSkinTint };

/// Vertices and 32-bit indices.
class Geometry {
public:
    struct Field {
        Attribute attribute;
        int count;
        GLenum type;
        bool normalized;
        std::size_t offset;
    };

    Geometry(std::size_t stride, std::initializer_list<Field> fields);
    void Fill(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, bool changesOften);
    void Bind() const { glBindVertexArray(layout_); }
    bool IsAlive() const { return layout_.IsAlive(); }

private:
    Handle layout_{Handle::Kind::VertexArray};
    Handle vertices_{Handle::Kind::Buffer};
    Handle indices_{Handle::Kind::Buffer};
};

/// A bound texture with linear filtering and clamped edges.
Handle MakeTexture(Int2 size, GLenum format, int levels = 1);
/// A bound framebuffer.
Handle MakeFramebuffer(GLenum attachment, GLuint texture);
void Blit(GLuint from, glm::ivec4 fromCorners, GLuint to, glm::ivec4 toCorners, GLbitfield what);

/// A texture that can be drawn into, with depth.
class RenderTarget {
public:
    RenderTarget(Int2 pixels, bool multisampled);

    void Bind() const;
    /// Brings what was drawn into `color`.
    void Resolve() const;

    const Int2 size;
    const bool isMultisampled;
    const Handle color;
    const Handle resolved; ///< the framebuffer that holds `color`

private:
    Handle samples_, sampleColor_, depth_;
};

/// Uploads the mesh if it is new or has changed.
void Bind(const Mesh& mesh);
/// The same for a texture, whose colours are premultiplied on the way.
void Bind(const Texture& texture);
bool HasTarget(const Texture& texture);
const RenderTarget& TargetOf(const Texture& texture, bool multisampled);

} // namespace Gl

struct GpuMesh {
    Gl::Geometry geometry;
    std::size_t indexCount = 0;
    std::uint32_t revision = 0;
};

struct GpuTexture {
    Gl::Handle pixels;
    Int2 size;
    std::uint32_t revision = 0;
    std::unique_ptr<Gl::RenderTarget> target;
};

} // namespace Drevolt
