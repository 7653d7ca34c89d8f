/*
 * Draws the scene's triangles on the processor into depth views along parallel rays: one for
 * opaque and one for translucent faces as seen from the air, and one for shadows as seen along the
 * sunlight. Each sample of a pixel takes its colour from the first two and looks itself up in the
 * third. The views keep pointers into the list of faces, so that list must be complete before
 * drawing begins and must stay in place until the picture is done.
 */
#include "bake/aerial_picture.h"

#include "engine/render/renderer.h"

namespace Drevolt {
namespace {

constexpr int kSamples = 3; ///< along each side of a pixel
constexpr int kShadowTexels = 2048;
// Depths are in texels too, so they compare with it directly. Without it, rounding would let a
// face shade itself. For a picture 1280 metres across, a shadow texel is 1.6 * 1280 / 2048 = 1
// metre and the bias 3 metres.
constexpr float kShadowBias = 3; ///< texels
constexpr Color kShade{0.56f, 0.61f, 0.76f}, kSunshine{1.1f, 1.07f, 1};

struct Face {
    std::array<Vec3, 3> corners;
    Vec3 normal;
    Color color;
};

/// The nearest face in each texel of a view along parallel rays.
class DepthView {
public:
    struct Texel {
        float depth = INFINITY;
        const Face* face = nullptr;
    };

    DepthView(Int2 size, Vec3 center, Vec3 direction, float width)
        : size_(size), center_(center), rotation_(LookRotation(direction)), scale_(float(size.x) / width),
          texels_(std::size_t(size.x * size.y)) {}

    /// In texels, the depth too.
    Vec3 ToView(Vec3 point) const { return Inverse(rotation_) * (point - center_) * scale_ + Middle(); }
    Vec3 ToWorld(Vec3 point) const { return rotation_ * (point - Middle()) / scale_ + center_; }
    const Texel& At(Int2 texel) const { return texels_[Index(glm::clamp(texel, Int2{0}, size_ - 1))]; }

    // The shares weigh the three corners at the texel's centre. Dividing by the signed area makes
    // them positive inside for either winding, and parallel rays let the depth be mixed linearly.
    // For corners (0, 0), (4, 0) and (0, 4) the whole is 16, and texel (0, 0) gets 0.75, 0.125 and
    // 0.125. A face seen edge-on has no area and is skipped.
    void Draw(const Face& face) {
        const Vec3 a = ToView(face.corners[0]), b = ToView(face.corners[1]), c = ToView(face.corners[2]);
        const auto area = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
        const float whole = area(a, b, c);
        const Int2 low = glm::max(Int2(glm::min(a, glm::min(b, c))), Int2{0});
        const Int2 high = glm::min(Int2(glm::max(a, glm::max(b, c))), size_ - 1);
        for (int y = low.y; whole != 0 && y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 at = Vec2(x, y) + 0.5f;
                const Vec3 shares = Vec3{area(at, b, c), area(a, at, c), area(a, b, at)} / whole;
                const float depth = Dot(shares, {a.z, b.z, c.z});
                if (Texel& texel = texels_[Index({x, y})];
                    std::min({shares.x, shares.y, shares.z}) >= 0 && depth < texel.depth)
                    texel = {depth, &face};
            }
        }
    }

private:
    Vec3 Middle() const { return {Vec2(size_) / 2.0f, 0}; }
    std::size_t Index(Int2 texel) const { return std::size_t(texel.x) + std::size_t(texel.y) * std::size_t(size_.x); }

    Int2 size_;
    Vec3 center_;
    Quat rotation_;
    float scale_;
    std::vector<Texel> texels_;
};

std::vector<Face> FacesOfScene() {
    std::vector<Face> faces;
    for (const MeshRenderer* renderer : FindAll<MeshRenderer>()) {
        if (!renderer->mesh || renderer->range.x > 0)
            continue;
        const Mesh& mesh = *renderer->mesh;
        const Mat4 matrix = renderer->Self().Matrix();
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            Face& face = faces.emplace_back();
            for (int corner = 0; corner < 3; ++corner)
                face.corners[corner] = matrix * Vec4(mesh.positions[mesh.indices[i + corner]], 1);
            face.normal = Normalized(Cross(face.corners[1] - face.corners[0], face.corners[2] - face.corners[0]));
            // The colour of the first corner stands for the whole face.
            face.color = mesh.colors.empty() ? renderer->materials.at(0)->color : Unpack(mesh.colors[mesh.indices[i]]);
        }
    }
    return faces;
}

Color Lit(const DepthView& view, Int2 at, const DepthView& shadows, Vec3 sunlight) {
    const auto [depth, face] = view.At(at);
    if (!face)
        return kClear;
    // Goes from the texel back to the world and on into the sun's view, where a face nearer to the
    // sun by more than the bias shades the point. Otherwise the light is full from a cosine of 1 /
    // 1.2, about 0.83, and falls to the shade colour for faces turned away.
    const Vec3 fromSun = shadows.ToView(view.ToWorld({Vec2(at) + 0.5f, depth}));
    const bool shaded = shadows.At(Int2(fromSun)).depth < fromSun.z - kShadowBias;
    return face->color * Lerp(kShade, kSunshine, shaded ? 0 : std::sqrt(Clamp01(1.2f * Dot(face->normal, -sunlight))));
}

} // namespace

Texture AerialPicture(Int2 size, Vec3 from, Vec3 at, float width, Vec3 sunlight) {
    const std::vector<Face> faces = FacesOfScene();
    // Only the direction from `from` to `at` counts, so things higher than `from` are painted as
    // well.
    DepthView solids(size * kSamples, at, at - from, width), water = solids;
    DepthView shadows(Int2{kShadowTexels}, at, sunlight, 1.6f * width);
    for (const Face& face : faces) {
        (face.color.a < 1 ? water : solids).Draw(face);
        // Translucent faces cast no shadow.
        if (face.color.a >= 1)
            shadows.Draw(face);
    }

    Texture picture(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            Color sum = kClear;
            for (int sample = 0; sample < kSamples * kSamples; ++sample) {
                const Int2 texel = Int2{x, y} * kSamples + Int2{sample % kSamples, sample / kSamples};
                const Color ground = Lit(solids, texel, shadows, sunlight), wet = Lit(water, texel, shadows, sunlight);
                // An empty texel has infinite depth, so water counts only where it was drawn and
                // nothing solid lies in front of it.
                sum = sum + Lerp(ground, wet, water.At(texel).depth < solids.At(texel).depth ? wet.a : 0);
            }
            picture.At(x, y) = Pack((sum * (1.0f / (kSamples * kSamples))).WithAlpha(1));
        }
    }
    return picture;
}

} // namespace Drevolt
