/*
 * Makes materials from code or data and gives access to their fields by name. ColorField and
 * FloatField map a name to a member, depending on the kind, and the data reader, getters and
 * setters all go through them. A property added there thus works everywhere at once. The kind must
 * be set before any name is looked up.
 */
#include "engine/render/material.h"

#include "engine/data/data.h"

namespace Drevolt {
namespace {

constexpr std::string_view kTextureName = "_BaseMap";
constexpr Vec2 kWaterTiling{0.09f};

template <class Value> using Properties = std::initializer_list<std::pair<std::string_view, Value*>>;

// The list lives only for the call, but the pointers in it lead into the material, so the result
// stays valid as long as that does.
template <class Value> Value* Named(std::string_view name, Properties<Value> properties) {
    for (const auto& [key, field] : properties)
        if (key == name)
            return field;
    return nullptr;
}

/// `M` is `Material`, const or not.
template <class M> auto* ColorField(M& m, std::string_view name) {
    using Value = std::remove_reference_t<decltype((m.color))>;
    if (m.kind == Material::Kind::Sky)
        return Named<Value>(name, {{"_SkyTint", &m.skyTint},
                                   {"_Zenith", &m.zenith},
                                   {"_Horizon", &m.horizon},
                                   {"_CloudColor", &m.cloudColor}});
    return Named<Value>(
        name, {{"_BaseColor", &m.color}, {"_Tint1", &m.tints[0]}, {"_Tint2", &m.tints[1]}, {"_Tint3", &m.tints[2]}});
}

// The doubled parentheses in decltype keep the constness of `m`, so a const material yields
// pointers to const and the getters cannot write.
template <class M> auto* FloatField(M& m, std::string_view name) {
    using Value = std::remove_reference_t<decltype((m.gloss))>;
    if (m.kind == Material::Kind::Sky)
        return Named<Value>(name, {{"_Exposure", &m.exposure}, {"_Clouds", &m.clouds}, {"_Night", &m.night}});
    return Named<Value>(name, {{"_Gloss", &m.gloss}, {"_Glow", &m.glow}, {"_Grain", &m.grain}});
}

} // namespace

std::shared_ptr<Material> Material::Make(Kind kind, Color color, std::shared_ptr<const Texture> texture) {
    auto material = std::make_shared<Material>();
    material->kind = kind;
    material->color = color;
    material->texture = std::move(texture);
    // Set here, before FromData reads the tiling, so that a value in the data can replace it.
    if (kind == Kind::Water)
        material->tiling = kWaterTiling;
    return material;
}

std::shared_ptr<Material> Material::FromData(const Data& data) {
    const Data kindName = data["kind"];
    auto material =
        Make(kindName ? kindName.OneOf<Kind>({"lit", "unlit", "transparent", "additive", "decal", "water", "sky"})
                      : Kind::Lit);
    data.Read("twoSided", material->twoSided);
    data.Read("tiling", material->tiling);
    data.Read("windows", material->windows);
    data.Read("grainSize", material->grainSize);
    // Keys without an underscore that match no field are passed over, since the plain ones are
    // read above. An underscored key must fit the kind: "_Night" fails on a lit material, and
    // "_BaseMap" fails on any, as it names no colour or number.
    for (const Data& property : data.Items()) {
        if (Color* color = ColorField(*material, property.Key()))
            *color = property.As<Color>();
        else if (float* number = FloatField(*material, property.Key()))
            *number = property.Float();
        else if (property.Key().starts_with('_'))
            property.Fail("is no property of this kind of material");
    }
    return material;
}

bool Material::HasProperty(std::string_view name) const {
    return ColorField(*this, name) || FloatField(*this, name) || (name == kTextureName && kind != Kind::Sky);
}

// An unknown name gives kClear, and GetFloat gives 0; HasProperty tells that apart from a field
// that really holds such a value.
Color Material::GetColor(std::string_view name) const {
    const Color* field = ColorField(*this, name);
    return field ? *field : kClear;
}

// A name that this kind does not have is ignored, so one call can go to materials of different
// kinds.
void Material::SetColor(std::string_view name, Color value) {
    if (Color* field = ColorField(*this, name))
        *field = value;
}

float Material::GetFloat(std::string_view name) const {
    const float* field = FloatField(*this, name);
    return field ? *field : 0;
}

void Material::SetFloat(std::string_view name, float value) {
    if (float* field = FloatField(*this, name))
        *field = value;
}

// There is a single offset, so any name but that of the base texture reads as zero and is ignored
// when set.
Vec2 Material::GetTextureOffset(std::string_view name) const { return name == kTextureName ? offset : Vec2{}; }

void Material::SetTextureOffset(std::string_view name, Vec2 value) {
    if (name == kTextureName)
        offset = value;
}

} // namespace Drevolt
