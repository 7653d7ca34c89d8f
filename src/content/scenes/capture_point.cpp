#include "content/scenes/battle_scene.h"
#include "content/ui/theme.h"
#include "core/layers.h"
#include "engine/render/models/model.h"

namespace Drevolt {
namespace {

constexpr float kStripHeight = 2.4f; ///< m

Object* AddSpots(Object& point, const char* name, const std::vector<Vec3>& positions) {
    Object& spots = point.AddChild(name);
    for (Vec3 position : positions)
        spots.AddChild("Spot").SetPosition(position);
    return &spots;
}

/// A gauge up the pole. The texture is three bands, of which a strip shows a third: at full control it is all in the
/// owner's colour, and it slides towards the other team's as control is lost.
std::shared_ptr<Material> StripMaterial() {
    constexpr int kBand = 16;
    auto bands = std::make_shared<Texture>(Int2{1, 3 * kBand});
    bands->repeats = true;
    const std::array colors{Theme::kTeam1, Color::Hex(0xD8DCE2), Theme::kTeam0};
    for (int y = 0; y < 3 * kBand; ++y)
        bands->At(0, y) = Pack(colors[y / kBand]);
    auto material = Material::Make(Material::Kind::Unlit, kWhite, bands);
    material->tiling = {1, 1.0f / 3};
    material->offset = {0, 1.0f / 3};
    return material;
}

} // namespace

Battalion& AddCapturePoint(const CapturePointPlan& plan) {
    Object& root = Object::Create("Point" + Battalion::NameOf(plan.key));
    root.SetPosition(plan.position);
    root.SetLayer(Layers::kLargeDetail);
    Model::Load("scenery/flag")->AddTo(root);

    auto& point = root.Add<Battalion>();
    point.pointKey = plan.key;
    point.Team = plan.team;
    point.canTakeOver = plan.canTakeOver;
    point.TakeOverRadius = plan.radius;
    point.GeneratePointParent = AddSpots(root, "Spots", plan.spots);
    point.ParentNodeOfGeneratePoint = AddSpots(root, "ContestedSpots", plan.contestedSpots);
    point.BoneOfFlag = point.meshRenderOfFlag = root.Find("Cloth");
    const auto strip = StripMaterial();
    for (const float yaw : {0, 90, 180, 270}) {
        const Quat facing = FromEuler(0, yaw, 0);
        Object& quad = root.AddChild("Strip", facing * Vec3{0, 0.7f + kStripHeight / 2, -0.135f}, facing);
        point.quads.push_back(quad.Add<MeshRenderer>(QuadMesh({0.18f, kStripHeight}), strip));
        point.quads.back()->shadows = ShadowMode::Off;
    }
    return point;
}

} // namespace Drevolt
