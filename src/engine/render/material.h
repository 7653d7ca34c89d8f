// How a surface answers to light. Its colour is the mesh's vertex colour times the material's.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace Drevolt {

class Data;

/// Plain data: copy it freely. Fields with a name in quotes can also be reached by that name.
struct Material {
    enum class Kind {
        Lit,
        Unlit,       ///< shines by itself; see-through where `color` or the texture is
        Transparent, ///< lit and see-through
        Additive,    ///< adds its light to what is behind
        Decal,       ///< like `Transparent`, for marks that lie on another surface
        Water,       ///< `tiling` is ripple patterns a metre; brings its own ripples when it has no texture
        Sky,
    };

    static std::shared_ptr<Material> Make(Kind kind, Color color = kWhite, std::shared_ptr<const Texture> texture = {});
    /// See docs/engine/drawing.md for the form.
    static std::shared_ptr<Material> FromData(const Data& data);

    Kind kind = Kind::Lit;
    bool twoSided = false;
    Color color;                            ///< "_BaseColor"
    std::array<Color, 3> tints;             ///< "_Tint1" to "_Tint3": for the vertices that ask for one
    std::shared_ptr<const Texture> texture; ///< "_BaseMap"
    Vec2 tiling{1};
    Vec2 offset;
    float gloss = 0.04f;  ///< "_Gloss": the sun's sheen
    float glow = 1.5f;    ///< "_Glow": the light of a vertex whose own glow is 1
    bool windows = false; ///< glowing vertices are panes: plain by day, lamplit by night
    float grain = 0;      ///< "_Grain": variation of brightness from cell to cell; 0.15 suits voxels
    float grainSize = 1;  ///< of a cell, in the mesh's units; cells are centred on whole multiples

    // The sky's.
    Color zenith = Color::Hex(0x2f7be0);  ///< "_Zenith"
    Color horizon = Color::Hex(0xbfdff7); ///< "_Horizon"; also the colour of the haze
    Color cloudColor;                     ///< "_CloudColor"
    Color skyTint;                        ///< "_SkyTint": multiplies the whole sky
    float exposure = 1;                   ///< "_Exposure"
    float clouds = 0.6f;                  ///< "_Clouds": 0..1
    float night = 0;                      ///< "_Night": at 1 the sun is a moon, stars are out and windows are lit

    /// The sky's properties belong to a sky only, and the others to the rest.
    bool HasProperty(std::string_view name) const;
    // Setting a property that the material lacks does nothing; reading one gives zero.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 value);

    bool IsOpaque() const { return kind == Kind::Lit || (kind == Kind::Unlit && color.a >= 1 && !texture); }
};

using Materials = std::vector<std::shared_ptr<Material>>;

} // namespace Drevolt
