/*
 * Finds props by name in the model files and reads each into its looks: generated tenements, one
 * look for each paint, or a single plain one. Placing and merging them is left to the layout and
 * the scenery, which pick a look and its details from here.
 */
#include "content/maps/props.h"

#include "content/maps/terrain.h"
#include "engine/data/assets.h"

namespace Drevolt {
namespace {

constexpr int kTenementLooks = 16;

PropLook ReadLook(const Data& data, const Palette& palette) {
    PropLook look;
    // In the order of `Detail`, whose values index this list.
    constexpr std::array kFields{"far", "mid", "near"};
    for (int detail = 0; detail < kDetailCount; ++detail)
        if (const Data model = data[kFields[detail]])
            look.details[detail] = Model(model, palette).Flattened();
    for (const Data& box : data["boxes"].Items())
        look.boxes.push_back(Bounds::Around(box[0].As<Vec3>(), box[1].As<Vec3>()));
    // The hull wraps the far and mid models only, so near details don't make it larger.
    if (data["hull"].Or(false))
        look.hull = CollisionMesh::Build(*ModelBuilder(look.details[kFar]).Add(look.details[kMid]).Build().mesh,
                                         MeshForm::Convex);
    return look;
}

} // namespace

Data Prop::Find(std::string_view name) {
    static const std::vector<std::string> files = Assets::List("models/scenery/props", ".json");
    // The first file that has the name wins.
    for (const std::string& file : files)
        if (const Data prop = Assets::Json(file)[name])
            return prop;
    return {};
}

Prop::Prop(const Data& data, const Palette& palette) {
    data.AllowOnly({"far", "mid", "near", "boxes", "hull", "paints", "tenement", "radius", "sizes", "spins", "leans",
                    "levels", "lamp", "effect"});
    data.Read("radius", radius);
    data.Read("sizes", sizes);
    data.Read("spins", spins);
    data.Read("leans", leans);
    data.Read("levels", levels);
    if (const Data light = data["lamp"])
        lamp = {light[0].As<Vec3>(), light[1].Float()};
    if (const Data particles = data["effect"]) {
        effect = particles[0].String();
        effectAt = particles[1].As<Vec3>();
    }

    // Seeded from the key's length, so a prop gets the same tenements on every load.
    Generator random(data.Key().size());
    for (int i = 0; data["tenement"] && i < kTenementLooks; ++i)
        looks.push_back(MakeTenement(data["tenement"], random));
    for (const Data& paint : data["paints"].Items()) {
        Palette repainted = palette;
        // Only the colour "paint" changes, in a copy of the palette, so the other colours stay
        // those of the map.
        repainted["paint"] = MapColor(paint, palette);
        looks.push_back(ReadLook(data, repainted));
    }
    if (looks.empty())
        looks.push_back(ReadLook(data, palette));
}

} // namespace Drevolt
