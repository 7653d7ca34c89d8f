/*
 * Turns an item's record into scene objects and pictures. The record names a model, and from that
 * come the complete item with its attachments switched off, one merged mesh for bots, and still
 * pictures. The arms are skinned meshes whose bones are separate hand and forearm objects. A table
 * ties each attachment's name to its model, its place on the gun and the configuration slot that
 * receives the finished object. Merged meshes and lens materials are cached by name, so items that
 * share them share one copy. `AddArms` searches the item for grips and moving parts, so the item's
 * model has to be added first.
 */
#include "content/weapons/item_models.h"

#include <fmt/format.h>

#include "combat/weapons/first_person_arms.h"
#include "content/weapons/records.h"
#include "content/weapons/weapons.h"
#include "engine/render/picture.h"
#include "engine/scene/resources.h"

namespace Drevolt::Arsenal {
namespace {

using Configuration = Weapon::Configuration;

struct Attachment {
    std::string_view part;
    const char* model;
    Ref<Object> Configuration::*slot = nullptr; ///< null for a part that is not seen on the gun
    // Name of the child of the gun's model at which the part sits. `AddItemModel` needs that child
    // to exist for each attachment a record lists.
    const char* place = "";
    float setBack = 0; ///< m
    // Only `PartPicture` uses this, for the colour called "tip"; models in the scene ignore it.
    Color paint = kWhite;
};

// The last six rows have neither slot nor place: they serve `PartPicture`, and a record's
// "attachments" must not list them. The three kinds of rounds share one model and differ only in
// paint.
constexpr Attachment kAttachments[] = {
    {"RedDotScope", "red_dot_scope", &Configuration::RedDotScope, "Rail"},
    {"HolographicScope", "holographic_scope", &Configuration::HolographicScope, "Rail"},
    {"Binocular", "binocular", &Configuration::Binocular, "Rail"},
    {"Scope8x", "scope_8x", &Configuration::Scope8x, "Rail", 0.06f},
    {"SniperScope", "sniper_scope", &Configuration::SniperScope, "Rail", 0.07f},
    {"FlameDamper", "flame_damper", &Configuration::FlameDamper, "Bore"},
    {"Silencer", "silencer", &Configuration::Silencer, "Bore"},
    {"Compensator", "compensator", &Configuration::Compensator, "Bore"},
    {"Expansion1", "magazine_1"},
    {"Expansion2", "magazine_2"},
    {"Expansion3", "magazine_3"},
    {.part = "ArmorPiercingBullet", .model = "rounds", .paint = Color::Hex(0x3fd05a)},
    {.part = "TracerBullet", .model = "rounds", .paint = Color::Hex(0xe64ad8)},
    {.part = "HighSpeedBullet", .model = "rounds", .paint = Color::Hex(0xffe63c)}};

// Matches the whole name exactly. An unknown name throws here, so callers can use the reference
// without a check.
const Attachment& AttachmentNamed(std::string_view part) {
    const auto found = std::ranges::find(kAttachments, part, &Attachment::part);
    if (found == std::end(kAttachments))
        throw AssetError(fmt::format("There is no part named \"{}\"", part));
    return *found;
}

std::string ModelName(const Attachment& attachment) { return std::string("weapons/attachments/") + attachment.model; }
std::string ModelName(const Data& record) { return "weapons/" + record["model"].String(); }

/// A lens is a dark mirror until the eye is behind it.
void AddLens(Object& scope, Object& lens) {
    auto& glass = scope.Add<PartsData>();
    glass.GlassRenderer = lens.Get<Renderer>();
    glass.GlassMaterial1 =
        Resources::Cached<Material>("lens", [] { return Material::Make(Material::Kind::Lit, Color::Hex(0x3a8fc4)); });
    // An alpha of 0.04 leaves just a faint tint. Both materials are cached under fixed names, so
    // they are common to all lenses.
    glass.GlassMaterial2 = Resources::Cached<Material>(
        "clear lens", [] { return Material::Make(Material::Kind::Transparent, Color::Hex(0x9fd8ff, 0.04f)); });
    glass.GlassRenderer->SetMaterial(glass.GlassMaterial1);
}

// The values are the bone numbers that `ArmsMesh` builds into the mesh, so the list of bones in
// `AddArms` must keep this order. `kBones` is their number, 4.
enum Bone { kLeftHand, kLeftForearm, kRightHand, kRightForearm, kBones };

std::shared_ptr<const Model> HandModel(const std::string& grasp, const Palette& colors = {}) {
    return Model::Load("weapons/arms/" + grasp, colors);
}

/// Both arms in one draw. Every bone's parts are modelled about the origin.
std::shared_ptr<ModelMesh> ArmsMesh(const Data& hands, const std::string& palette) {
    const std::string left = hands[0].String(), right = hands[1].String();
    // Palette and both grasps each change the mesh, so all three are in the key. The '+' keeps the
    // grasps apart: "ab" with "c" and "a" with "bc" would otherwise share an entry.
    return Resources::Cached<ModelMesh>(palette + left + '+' + right, [&] {
        const Palette colors = LoadPalette(palette);
        const ModelBuilder forearm = HandModel("forearm", colors)->Flattened();
        // Hands and forearm are loaded in one form only, used as it is on the right. Scaling x by
        // -1 turns it into the left one.
        const Mat4 mirror = Placement({}, {}, {-1, 1, 1});
        ModelBuilder arms;
        arms.Add(HandModel(right, colors)->Flattened(), {}, kRightHand).Add(forearm, {}, kRightForearm);
        // An empty left grasp leaves the whole left arm out of the mesh. The right grasp has no
        // such case and must name a model.
        if (!left.empty())
            arms.Add(HandModel(left, colors)->Flattened(), mirror, kLeftHand).Add(forearm, mirror, kLeftForearm);
        return std::make_shared<ModelMesh>(arms.Build({}, std::vector<Mat4>(kBones)));
    });
}

FirstPersonArms::Arm AddArm(Object& rig, const std::string& side, const std::string& grasp, Vec3 elbow) {
    constexpr float kHandSize = 0.92f;
    Object& hand = rig.AddChild(side + "Hand");
    hand.SetLocalScale(Vec3(kHandSize));
    // The wrist is the pivot of the last group in the hand's model, so the order of groups in that
    // file matters. With an empty grasp there is no model to ask, and the wrist is zero.
    return {.hand = hand,
            .forearm = rig.AddChild(side + "Forearm"),
            .wrist = grasp.empty() ? Vec3{} : HandModel(grasp)->Groups().back().pivot,
            .elbow = elbow};
}

} // namespace

void AddItemModel(Object& object, const Data& record, Configuration& fitted) {
    Model::Load(ModelName(record))->AddTo(object);
    // The assignment is the test: a model without this group leaves `WithOutScope` null and
    // nothing is renamed.
    if ((fitted.WithOutScope = object.Find("sights_1")))
        fitted.WithOutScope->name = "WithOutScope";
    for (const Data& part : record["attachments"].Items()) {
        const Attachment& attachment = AttachmentNamed(part.String());
        // Setting back moves the part toward the eye: a `setBack` of 0.06 puts the 8x scope 6 cm
        // behind the origin of "Rail".
        const Vec3 place = object.Find(attachment.place)->LocalPosition() - kForward * attachment.setBack;
        Object& model = Model::Load(ModelName(attachment))->AddTo(object.AddChild(part.String(), place));
        model.SetActive(false);
        if (Object* lens = model.Find("Lens"))
            AddLens(model, *lens);
        fitted.*attachment.slot = model;
    }
}

void AddArms(Object& mount, Object& rig, const Object& item, const Data& record) {
    constexpr float kGripRake = 15; // degrees
    const Data hands = record["hands"], elbows = record["elbows"];
    auto& arms = mount.Add<FirstPersonArms>();
    arms.left = AddArm(rig, "Left", hands[0].String(), elbows[0].As<Vec3>());
    arms.right = AddArm(rig, "Right", hands[1].String(), elbows[1].As<Vec3>());
    // `AddArm` measured the wrist on the unmirrored hand, while `ArmsMesh` mirrors the left one in
    // x. Without the change of sign the left forearm would meet the wrong side of the hand.
    arms.left.wrist.x *= -1;
    arms.left.grip = item.FindDeep("LeftGrip");
    arms.right.grip = item.FindDeep("RightGrip");
    // A model without a right grip is held at the rig's origin, with the hand pitched by 15
    // degrees.
    if (!arms.right.grip)
        arms.right.grip = rig.AddChild("RightGrip", {}, FromEuler(kGripRake, 0, 0));
    arms.reach = rig.AddChild("reach");
    arms.clip = item.Find("clip");
    arms.bolt = item.Find("bolt");

    // Each name is both the palette of the sleeves and the name of the object. The two meshes hang
    // on the same four bones, so one pose moves both.
    for (const char* side : {"R_arms", "A_arms"}) {
        const auto mesh = ArmsMesh(hands, side);
        auto& renderer = rig.AddChild(side).Add<SkinnedMeshRenderer>(mesh->mesh);
        renderer.materials = mesh->materials;
        renderer.bones = {arms.left.hand, arms.left.forearm, arms.right.hand, arms.right.forearm};
    }
}

void AddBotModel(Object& object, const Data& record) {
    // The prefix keeps this reduced mesh apart from other meshes cached for the same model.
    const auto mesh = Resources::Cached<ModelMesh>("carried " + ModelName(record), [&] {
        const auto model = Model::Load(ModelName(record));
        ModelBuilder outline;
        // Groups come from the loaded model, not from the object, so "sights_1" still has its old
        // name here although `AddItemModel` renames it in the scene.
        for (const Model::Group& group : model->Groups())
            if (!group.hidden && group.name != "detail" && group.name != "sights_1" && group.name != "LeftGun")
                outline.Add(group.parts);
        return std::make_shared<ModelMesh>(outline.Build(model->SolidMaterial()));
    });
    mesh->AddTo(object).shadows = ShadowMode::Off;
}

Sprite ItemPicture(const Data& record) {
    PictureOptions options{.size = {384, 192}};
    record.Read("pictureView", options.view);
    return PictureOfModel(ModelName(record), options);
}

} // namespace Drevolt::Arsenal

namespace Drevolt {

// Takes the same path as a weapon in play but drops the filled slots. Nothing here switches the
// attachments on, so the item is shown bare.
void AddWeaponDisplay(Object& object, std::string_view name) {
    Weapon::Configuration unused;
    Arsenal::AddItemModel(object, Arsenal::Item(name), unused);
}

Sprite PartPicture(std::string_view part) {
    const Arsenal::Attachment& attachment = Arsenal::AttachmentNamed(part);
    return PictureOfModel(ModelName(attachment), {.size = {192, 192}, .view = {12, -60, 0}},
                          {{"tip", attachment.paint}});
}

} // namespace Drevolt
