/*
 * Owns OpenGL objects and keeps uploaded copies of meshes and textures up to date. A Handle
 * remembers the context it was made in; when destroyed it only queues its name, and DeleteDropped
 * does the deleting on the context's thread. ForgetContext raises the context number, which makes
 * the existing handles count as dead. The Bind functions see that, or a changed revision, and
 * upload again from the data in memory.
 */
#include "engine/render/gl/objects.h"

#include <bit>
#include <mutex>

namespace Drevolt::Gl {
namespace {

constexpr int kSamples = 4;

struct Dropped {
    std::mutex mutex;
    std::vector<std::pair<Handle::Kind, GLuint>> names;
    // Starts at 1, so that an empty handle, whose context is 0, never counts as alive.
    int context = 1;
};

/// Never destroyed, because meshes with static storage drop their handles as the program ends.
Dropped& DroppedNames() {
    static Dropped* const dropped = std::make_unique<Dropped>().release();
    return *dropped;
}

// In the order of Handle::Kind.
constexpr std::array kMakers{glGenBuffers, glGenVertexArrays, glGenTextures, glGenRenderbuffers, glGenFramebuffers};
// Must match kMakers entry for entry: names are numbered per kind, so the wrong deleter would hit
// an unrelated object.
constexpr std::array kDeleters{glDeleteBuffers, glDeleteVertexArrays, glDeleteTextures, glDeleteRenderbuffers,
                               glDeleteFramebuffers};

// One vertex as the buffer holds it. A change here needs the same change in MakeMeshGeometry.
struct MeshVertex {
    Vec3 position;
    glm::i8vec4 normalGlow;
    PackedColor color;
    Vec2 uv;
    glm::u8vec4 skinTint; ///< two bones, the second one's weight, the tint
};

// Lets a mesh leave out an attribute or give too few entries; the rest get the fallback.
template <class T> T Entry(const std::vector<T>& list, std::size_t index, T fallback = {}) {
    return index < list.size() ? list[index] : fallback;
}

std::vector<MeshVertex> Interleave(const Mesh& mesh) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Mesh::Skin skin = Entry(mesh.skin, i);
        // Fractions are cut off on packing: a glow of 0.5 becomes 63.5, is stored as 63 and is
        // read back as 63/127, about 0.496. A vertex without a normal points up.
        vertices[i] = {mesh.positions[i],
                       Vec4(Entry(mesh.normals, i, kUp), Clamp01(Entry(mesh.glows, i))) * 127.0f,
                       Entry(mesh.colors, i),
                       Entry(mesh.uvs, i),
                       {skin.bones[0], skin.bones[1], Clamp01(skin.secondWeight) * 255, Entry(mesh.tints, i)}};
    }
    return vertices;
}

// Colours and normals are normalized, so a colour byte of 255 reads as 1. Bones, weight and tint
// are not: bone 7 reads as 7, and a full weight as 255.
Geometry MakeMeshGeometry() {
    return {sizeof(MeshVertex),
            {{kPosition, 3, GL_FLOAT, false, offsetof(MeshVertex, position)},
             {kNormalGlow, 4, GL_BYTE, true, offsetof(MeshVertex, normalGlow)},
             {kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(MeshVertex, color)},
             {kUv, 2, GL_FLOAT, false, offsetof(MeshVertex, uv)},
             {kSkinTint, 4, GL_UNSIGNED_BYTE, false, offsetof(MeshVertex, skinTint)}}};
}

// Attaches to whichever framebuffer is bound, so the caller must bind the right one first. Zero
// samples gives plain storage.
Handle AttachRenderbuffer(GLenum attachment, GLenum format, Int2 size, int samples) {
    Handle buffer(Handle::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

void UploadPixels(const Texture& texture, GpuTexture& gpu) {
    // A target that nothing has drawn into yet is one clear pixel.
    const Int2 size = texture.pixels.empty() ? Int2{1} : texture.size;
    // A copy, so the texture itself keeps its colours as they were.
    std::vector<PackedColor> pixels = texture.pixels.empty() ? std::vector{Pack(kClear)} : texture.pixels;
    // Premultiplies to suit the device's blending. Adding 127 rounds to nearest: 201 at alpha 128
    // gives 25855 / 255, which is 101, where plain division would give 100. At alpha 255 colours
    // stay unchanged.
    for (PackedColor& pixel : pixels)
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = std::uint8_t((*channel * pixel.a + 127) / 255);

    // Storage from glTexStorage2D cannot change size, so a new size needs a new texture. The level
    // count runs down to one pixel: a longer side of 256 gives 9 levels.
    if (!gpu.pixels.IsAlive() || gpu.size != size)
        gpu.pixels =
            MakeTexture(size, GL_RGBA8, texture.mipmaps ? std::bit_width(unsigned(std::max(size.x, size.y))) : 1);
    gpu.size = size;
    gpu.revision = texture.revision;
    glBindTexture(GL_TEXTURE_2D, gpu.pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, texture.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // MakeTexture sets a filter that ignores mipmaps, so it is replaced here. The smaller levels
    // must be rebuilt whenever the full-size pixels change.
    if (texture.mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

GpuTexture& GpuSideOf(const Texture& texture) {
    if (!texture.gpu.held)
        texture.gpu.held = std::make_shared<GpuTexture>();
    return *texture.gpu.held;
}

} // namespace

Handle::Handle(Kind kind) : kind_(kind), context_(DroppedNames().context) { kMakers[int(kind)](1, &name_); }

// Swapping leaves the old object in `other`, whose destructor then queues it.
Handle& Handle::operator=(Handle&& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    std::swap(context_, other.context_);
    return *this;
}

// Makes no OpenGL call. The lock comes before the check, so that ForgetContext cannot slip in
// between it and the entry. Empty and dead handles queue nothing.
Handle::~Handle() {
    Dropped& dropped = DroppedNames();
    const std::lock_guard lock(dropped.mutex);
    if (IsAlive())
        dropped.names.emplace_back(kind_, name_);
}

bool Handle::IsAlive() const { return context_ == DroppedNames().context; }

void Handle::DeleteDropped() {
    Dropped& dropped = DroppedNames();
    const std::lock_guard lock(dropped.mutex);
    for (const auto& [kind, name] : dropped.names)
        kDeleters[int(kind)](1, &name);
    dropped.names.clear();
}

// The names are not deleted, because they die with their context and the next one may give the
// same numbers to other objects.
void Handle::ForgetContext() {
    Dropped& dropped = DroppedNames();
    const std::lock_guard lock(dropped.mutex);
    dropped.names.clear();
    ++dropped.context;
}

Geometry::Geometry(std::size_t stride, std::initializer_list<Field> fields) {
    // The vertex array must be bound first: it records the index buffer, and each attribute
    // records the vertex buffer bound at that moment.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    for (const Field& field : fields) {
        glEnableVertexAttribArray(field.attribute);
        glVertexAttribPointer(field.attribute, field.count, field.type, field.normalized, GLsizei(stride),
                              reinterpret_cast<const void*>(field.offset));
    }
}

void Geometry::Fill(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, bool changesOften) {
    const GLenum usage = changesOften ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Brings the index buffer along with it. The vertex buffer binding is not part of a vertex
    // array, so that one is bound separately.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
}

Handle MakeTexture(Int2 size, GLenum format, int levels) {
    Handle texture(Handle::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, levels, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    return texture;
}

Handle MakeFramebuffer(GLenum attachment, GLuint texture) {
    Handle framebuffer(Handle::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

// Corners are x and y of the low corner, then of the high one. Equal corners copy pixel for pixel,
// which a multisampled source requires; others are scaled smoothly. Read and draw framebuffers
// stay bound as set here.
void Blit(GLuint from, glm::ivec4 fromCorners, GLuint to, glm::ivec4 toCorners, GLbitfield what) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(fromCorners.x, fromCorners.y, fromCorners.z, fromCorners.w, toCorners.x, toCorners.y, toCorners.z,
                      toCorners.w, what, fromCorners == toCorners ? GL_NEAREST : GL_LINEAR);
}

RenderTarget::RenderTarget(Int2 pixels, bool multisampled)
    : size(pixels), isMultisampled(multisampled), color(MakeTexture(pixels, GL_RGBA8)),
      resolved(MakeFramebuffer(GL_COLOR_ATTACHMENT0, color)) {
    if (multisampled) {
        samples_ = Handle(Handle::Kind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, samples_);
        sampleColor_ = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, size, kSamples);
    }
    // Goes to the framebuffer bound last, the multisampled one if there is one, so depth has as
    // many samples as the colour drawn beside it.
    depth_ = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, multisampled ? kSamples : 0);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, isMultisampled ? samples_ : resolved);
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::Resolve() const {
    if (isMultisampled)
        Blit(samples_, {0, 0, size}, resolved, {0, 0, size}, GL_COLOR_BUFFER_BIT);
}

void Bind(const Mesh& mesh) {
    std::shared_ptr<GpuMesh>& gpu = mesh.gpu.held;
    const bool isNew = !gpu || !gpu->geometry.IsAlive();
    if (isNew)
        gpu = std::make_shared<GpuMesh>(GpuMesh{MakeMeshGeometry()});
    // A different index count means an upload even if the revision is the same.
    if (isNew || gpu->revision != mesh.revision || gpu->indexCount != mesh.indices.size()) {
        const std::vector<MeshVertex> vertices = Interleave(mesh);
        gpu->geometry.Fill(std::as_bytes(std::span(vertices)), mesh.indices, mesh.dynamic);
        gpu->revision = mesh.revision;
        gpu->indexCount = mesh.indices.size();
    }
    gpu->geometry.Bind();
}

void Bind(const Texture& texture) {
    GpuTexture& gpu = GpuSideOf(texture);
    // A drawn target wins over the texture's own pixels. UploadPixels, the last resort, leaves its
    // texture bound too.
    if (HasTarget(texture))
        glBindTexture(GL_TEXTURE_2D, gpu.target->color);
    else if (gpu.pixels.IsAlive() && gpu.revision == texture.revision)
        glBindTexture(GL_TEXTURE_2D, gpu.pixels);
    else
        UploadPixels(texture, gpu);
}

bool HasTarget(const Texture& texture) {
    const GpuTexture& gpu = GpuSideOf(texture);
    return gpu.target && gpu.target->color.IsAlive() && gpu.target->size == texture.size;
}

// `multisampled` counts only when a target is made; one that still fits is returned as it is.
const RenderTarget& TargetOf(const Texture& texture, bool multisampled) {
    GpuTexture& gpu = GpuSideOf(texture);
    if (!HasTarget(texture))
        gpu.target = std::make_unique<RenderTarget>(texture.size, multisampled);
    return *gpu.target;
}

} // namespace Drevolt::Gl
