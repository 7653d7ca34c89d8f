// Draws meshes: lit into a view, or as depth into a shadow map.
#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/view.h"

namespace Drevolt::Gl {

class SurfacePass {
public:
    /// `shadowFeatures` are the shader features that the view's shadows need.
    SurfacePass(Device& device, const View& view, unsigned shadowFeatures, const Texture& ripples);

    void DrawOpaque();
    void DrawTransparent();

private:
    /// The triangles of a drawable that share a material.
    struct Run {
        const Drawable* drawable;
        const Material* material;
        std::size_t firstIndex, indexCount;
        unsigned features;
        float order;
    };

    void Add(const Drawable& drawable, unsigned shadowFeatures);
    void Draw(std::vector<Run>& runs);
    void SetMaterial(const Program& program, const Material& material) const;
    void SetLamps(const Program& program, const Drawable& drawable) const;

    Device& device_;
    const View& view_;
    const Texture& ripples_;
    std::vector<Run> opaque_, transparent_;
};

/// The opaque parts only.
void DrawDepth(Device& device, const Drawable& drawable);
/// Slopes along x and z in the red and green channels.
std::shared_ptr<Texture> PaintRipples();

} // namespace Drevolt::Gl
