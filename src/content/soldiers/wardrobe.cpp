/*
 * Builds bare skeletons and hangs heads and bodies on them. AddSkeleton has to run first, as
 * AddHead looks for the "Head" bone and AddBody binds its mesh to the skeleton. Meshes are cached
 * by skin and materials by side and skin, and a skin's number is its place in the tuning list.
 */
#include "content/soldiers/wardrobe.h"

#include <fmt/format.h>

#include "content/soldiers/pieces.h"
#include "engine/scene/resources.h"

namespace Drevolt::Wardrobe {
namespace {

constexpr const char* kBody = "soldiers/body";

Data Skin(int skin) { return SoldierTuning()["skins"][skin]; }

std::shared_ptr<Material> Dye(int side, int skin) {
    return Resources::Cached<Material>(fmt::format("soldier dye {} {}", side, skin), [&] {
        const Data redye = SoldierTuning()["secondSide"];
        const auto dyed = [&](const char* part) {
            // Side 0 has a weight of 0 and keeps the skin's own colours. For the other side, a
            // share of 0.5 would take a channel from 0.2 towards 0.6 as far as 0.4.
            return Lerp(Skin(skin)[part].As<Color>(), redye[part].As<Color>(), side == 0 ? 0 : redye["share"].Float());
        };
        auto material = Material::Make(Material::Kind::Lit);
        // The complexion is not dyed and is the same on both sides.
        material->tints = {dyed("uniform"), dyed("webbing"), Skin(skin)["complexion"].As<Color>()};
        return material;
    });
}

} // namespace

int SkinCount() { return SoldierTuning()["skins"].Size(); }

void ProvideMaterials() {
    for (const int side : {0, 1})
        Resources::Provide<Material>(side == 0 ? "RU/" : "US/", [side](const std::string& name) {
            // The first skin with the name wins, so names should be unique.
            for (int skin = 0; skin < SkinCount(); ++skin)
                if (Skin(skin)["name"].String() == name)
                    return Dye(side, skin);
            // An unknown name gives an empty pointer. It is typed because both returns of the
            // lambda must have one type.
            return std::shared_ptr<Material>();
        });
}

void AddSkeleton(Object& model) {
    const auto body = Model::Load(kBody);
    std::vector<Object*> bones;
    // A parent must come before its children in the groups, since its bone is looked up by index.
    // Pivots are measured from the model's origin, so a child at 1.1 m under a parent at 0.9 m is
    // placed 0.2 m above it.
    for (const Model::Group& bone : body->Groups())
        bones.push_back(bone.parent < 0
                            ? &model
                            : &bones[bone.parent]->AddChild(bone.name, bone.pivot - body->Groups()[bone.parent].pivot));
}

Object& AddHead(Object& model, int side, int skin) {
    const auto mesh = Resources::Cached<Mesh>(fmt::format("soldier head {}", skin), [&] {
        std::vector<std::string> pieces = Skin(skin)["head"].List<std::string>();
        // These two pieces go with every skin, whatever its own list holds.
        pieces.insert(pieces.end(), {"face", "nape"});
        return Pieces("soldiers/heads", pieces).Build().mesh;
    });
    Object& head = model.FindDeep("Head")->AddChild(Skin(skin)["name"].String() + " head");
    // Comrades spawn and walk through one another, and a head seen from within fills the screen.
    constexpr float kTooCloseToSee = 0.2f; // m
    head.Add<MeshRenderer>(mesh, Dye(side, skin)).range.x = kTooCloseToSee;
    return head;
}

Object& AddBody(Object& model, int side, int skin) {
    // The key leaves out the side, as only the material set below differs by side.
    const auto dressed = Resources::Cached<Model>(fmt::format("soldier body {}", skin), [&] {
        const ModelBuilder kit = Pieces("soldiers/kit", Skin(skin)["kit"].List<std::string>());
        return std::make_shared<Model>(Model::Load(kBody)->With(kit, "Spine"));
    });
    Object& body = model.AddChild(Skin(skin)["name"].String());
    dressed->AddSkinnedTo(body, model, kSoldierBoxesFrom).SetMaterial(Dye(side, skin));
    return body;
}

} // namespace Drevolt::Wardrobe
