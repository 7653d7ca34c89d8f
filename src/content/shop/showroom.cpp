// The weapons that the menu shows in three dimensions. Each item in the showroom is:
//
//     its name, with the weapon's figures; the finger tilts it, and it swings back
//         Turntable
//             Model       centred, and scaled to the camera's view
#include "content/shop/pieces.h"
#include "content/weapons/configuration.h"
#include "content/weapons/item_models.h"
#include "content/weapons/projectiles.h"
#include "content/weapons/records.h"
#include "engine/data/assets.h"
#include "engine/render/picture.h"
#include "menus/presentation.h"
#include "menus/shop/weapon_displays.h"

namespace Drevolt::Shop {
namespace {

constexpr Vec2 kLargestModel{1.68f, 0.62f}; ///< m across and high
constexpr float kLongestBareModel = 1.38f;  ///< m
constexpr float kFirstYaw = -24;            ///< degrees; it turns through the side view from here

/// Builds its model when it is first shown: most visits look at only a few of them.
class Exhibit final : public Component {
public:
    explicit Exhibit(const Data& record) : record_(record) {}

private:
    void OnCreate() override {
        turntable_ = Self().AddChild("Turntable");
        turntable_->Add<WeaponRotate>();
        Object& model = turntable_->AddChild("Model");
        Arsenal::AddItemModel(model, record_, Get<Weapon>()->parameters);
        model.SetLocalRotation(Inverse(FromEuler(record_["pictureView"].Or(PictureOptions{}.view))));
        Frame(model);
    }
    void OnEnable() override { turntable_->SetLocalEuler({0, kFirstYaw, 0}); }

    /// Centres the bare weapon, and leaves room for any attachment.
    void Frame(Object& model) const {
        Bounds bare, whole;
        for (const Renderer* piece : model.AllInTree<Renderer>(Search::All)) {
            whole.Include(piece->WorldBounds());
            if (piece->Self().IsActive())
                bare.Include(piece->WorldBounds());
        }
        const Vec3 size = 2.0f * glm::max(whole.max - bare.Center(), bare.Center() - whole.min);
        const float scale = std::min(
            {kLargestModel.x / std::max(size.x, size.z), kLargestModel.y / size.y, kLongestBareModel / bare.Size().x});
        model.SetLocalScale(Vec3(scale));
        model.SetLocalPosition((Position() - bare.Center()) * scale);
    }

    const Data& record_;
    Ref<Object> turntable_;
};

/// The harm that one pull of the trigger can do.
int PowerOf(const Data& record, int pellets) {
    const Data projectile = record["projectile"];
    if (!projectile)
        return int(record["damage"].Or(0.0f));
    const Data row = projectile.IsString() ? Assets::Json("weapons/projectiles.json")[projectile.String()] : projectile;
    return int(Arsenal::ProjectileRecord(row)["firepower"].Float()) * pellets;
}

Weapon& AddExhibit(Object& room, const Data& record) {
    Object& object = room.AddChild(record["name"].String());
    object.SetActive(false);
    auto& weapon = object.Add<Weapon>();
    weapon.SetEnabled(false);
    Arsenal::ReadTuning(weapon.parameters, record);
    if (const Data projectile = record["projectile"])
        weapon.parameters.bulletAsset = Arsenal::ProjectileTemplate(projectile);
    object.Add<PowerValue>().Power = PowerOf(record, weapon.parameters.bulletCount);
    object.Add<Exhibit>(record);
    return weapon;
}

/// A cool lamp behind the models, which picks out their edges.
void AddRimLight(Object& stage) {
    auto& rim = stage.AddChild("RimLight", {0.9f, 1, 0.1f}).Add<Light>();
    rim.color = Color::Hex(0xa8ccff);
    rim.intensity = 2;
    rim.range = 3;
    rim.cullingMask = MaskOf(stage.Layer());
}

MenuWeaponShow::Pose PoseWith(const WeaponCatalogues::WeaponIndex& item) {
    using enum MenuWeaponShow::Pose;
    if (item.name == "BOW") // held like a rifle, it would cross his face
        return 自然放下;
    return item.type == WeaponCatalogues::WeaponType::Primary ? 步枪握姿 : 手枪握姿;
}

/// Builds its model when the soldier first takes it up.
class HeldWeapon final : public Component {
    void OnCreate() override {
        Arsenal::AddItemModel(Self(), Arsenal::Item(Self().name), Get<MenuShowParts>()->models);
    }
};

} // namespace

void AddShowroom(MenuScene& scene, WeaponShop& shop) {
    Object& stage = *scene.weaponStage;
    shop.gunCamera = scene.menu.GunCamera;
    shop.gunLight = stage.GetInTree<Light>();
    shop.humanCamera = scene.menu.UICamera;
    shop.humanLight = scene.menu.menuRun->Self().GetInTree<Light>();
    shop.gunCamera->SetEnabled(false);
    shop.gunLight->SetEnabled(false);
    AddRimLight(stage);
    for (const Data& record : Arsenal::Items())
        shop.Weapons.push_back(AddExhibit(stage, record));
    shop.Self().Add<EnableMod>().obj = stage; // the models turn only while they can be seen
}

void ArmFigure(MenuScene& scene) {
    using Type = WeaponCatalogues::WeaponType;
    auto& show = scene.figure->Add<MenuWeaponShow>();
    Object& hand = *scene.figure->FindDeep("RightHand");
    for (const LoadoutSets::Entry& item : WeaponCatalogues::instance->data) {
        if (item->type != Type::Primary && item->type != Type::Secondary)
            continue;
        Object& gun = hand.AddChild(item->name);
        gun.SetActive(false);
        gun.Add<MenuShowParts>();
        gun.Add<HeldWeapon>();
        show.gunAndPoses.push_back({gun, PoseWith(*item)});
    }
    scene.loadout->setShown.Subscribe(&show, [&show](const LoadoutSets::Set&) { show.UpdateParts(); });
}

} // namespace Drevolt::Shop
