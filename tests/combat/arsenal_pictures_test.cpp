// Contact sheets of the arsenal, saved as build/shots/arsenal_*.png for people to look at.
#include "combat/projectiles/bullet.h"
#include "content/ui/kit.h"
#include "content/weapons/weapons.h"
#include "core/progress.h"
#include "engine/platform/display.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/render/models/model_builder.h"
#include "engine/scene/screen.h"
#include "support/arsenal_test.h"

namespace Drevolt {
namespace {

// The order matters: Aimed takes the first five names as optics and fits them to the SCAR one
// after another, so a new optic belongs among them and the count there must grow with it.
// FromTheSide draws all fourteen.
constexpr std::array kParts{"RedDotScope", "HolographicScope", "Binocular",           "Scope8x",        "SniperScope",
                            "FlameDamper", "Silencer",         "Compensator",         "Expansion1",     "Expansion2",
                            "Expansion3",  "TracerBullet",     "ArmorPiercingBullet", "HighSpeedBullet"};

// Collects one capture per Snap and tiles them into a single PNG on Save. It is a mixin: a fixture
// inherits it beside its world and only chooses the cell size.
class ContactSheet {
protected:
    explicit ContactSheet(Int2 cell) : cell_(cell) {
        // The screen takes the size of a cell, because Save copies each capture pixel for pixel
        // without scaling.
        Screen::SetPixels(cell);
        Graphics::SetQuality(2);
    }

    void Snap() { cells_.push_back(Display::Capture()); }

    void Save(const std::string& name, int columns) {
        // Rounds up, so that a last row that is only partly filled still gets room: 7 captures in
        // 3 columns give (7 + 2) / 3 = 3 rows.
        const int rows = (int(cells_.size()) + columns - 1) / columns;
        Texture sheet(cell_ * Int2{columns, rows}, {0, 0, 0, 255});
        // Row 0 and the last column of each capture are left out, and the black of the sheet shows
        // there as a thin line between cells. Rows are filled from the highest index down: with 7
        // captures in 3 columns, capture 0 lands in row 2 and capture 4 in column 1 of row 1.
        for (int i = 0; i < int(cells_.size()); ++i)
            for (int y = 1; y < cell_.y; ++y)
                std::copy_n(&cells_[i].At(0, y), cell_.x - 1,
                            &sheet.At(i % columns * cell_.x, (rows - 1 - i / columns) * cell_.y + y));
        EXPECT_TRUE(SavePng(sheet, ShotPath("arsenal_" + name)));
        cells_.clear();
    }

private:
    Int2 cell_;
    std::vector<Texture> cells_;
};

// WorldTest stands first among the bases, so the world is constructed before ContactSheet touches
// the screen and the quality.
class SlowArsenalPicturesTest : public WorldTest, protected ContactSheet {
protected:
    SlowArsenalPicturesTest() : ContactSheet({400, 225}) {
        RegisterWeapons();
        FillCatalogue(Spawn<WeaponCatalogues>());
        auto& sun = Object::Create("Sun").Add<Light>(Light::Kind::Sun);
        sun.Self().SetEuler({48, 35, 0});
        sun.intensity = 1.3f;
        ModelBuilder()
            .Add(Shapes::Box({400, 1, 400}), {.at = {0, -2.1f, 0}, .color = Color::Hex(0x8fa06a)})
            .Build()
            .AddTo(Object::Create("Ground"));
        auto& eye = Spawn<Camera>();
        eye.fieldOfView = 40;
        // A held weapon comes very close to the eye, and a larger near distance would cut it open.
        eye.nearClip = 0.01f;
    }

    /// In the player's hands, with the camera at the origin.
    Weapon& Hold(const std::string& name, Vec3 Weapon::*pose) {
        // The weapon before goes first, or it would still stand in the next picture.
        if (held_)
            held_->Self().Destroy();
        held_ = Templates::Get("Weapon/" + name).Instantiate().Get<Weapon>();
        held_->Self().name = name;
        // The pose is a pointer to a member, so the caller picks which of the weapon's own
        // positions is used, and the value is read from the instance just made.
        held_->Self().SetLocalPose(held_.Get()->*pose, held_->RestRotation());
        for (const char* unseen : {"AIPos", "A_arms"})
            if (Object* object = held_->Self().FindDeep(unseen))
                object->SetActive(false);
        held_->FindRenderers(false);
        Step(2);
        return *held_;
    }

private:
    Ref<Weapon> held_;
};

TEST_F(SlowArsenalPicturesTest, FromTheSide) {
    // Replaces the cell size set by the constructor, since this test saves the whole screen at
    // once and never calls Snap.
    Screen::SetPixels({1920, 1080});
    Object& sheet = Object::Create("Sheet");
    Ui::MakeCanvas(sheet);
    Ui::AddBox(sheet, "Back", Ui::Fill(), Theme::kControl);
    int cell = 0;
    const auto add = [&](const Sprite& picture) {
        // Eight columns of 240 by 135 pixels fill the width of 1920, and eight rows the height,
        // which gives room for 64 pictures. Picture 10 goes to column 2, row 1, at (480, 135).
        const Vec2 corner{cell % 8 * 240, cell / 8 * 135};
        Ui::AddPicture(sheet, "Picture", Ui::At(Ui::kTopLeft, corner, {236, 130}), picture);
        ++cell;
    };
    for (const auto& entry : WeaponCatalogues::instance->data)
        add(entry->image);
    for (const char* part : kParts)
        add(PartPicture(part));
    Step();
    Display::SaveScreenshot(ShotPath("arsenal_side"));
}

TEST_F(SlowArsenalPicturesTest, AtTheHip) {
    for (const auto& entry : WeaponCatalogues::instance->data) {
        Hold(entry->name, &Weapon::normalposition);
        Snap();
    }
    Save("hip", 5);
}

TEST_F(SlowArsenalPicturesTest, Aimed) {
    for (const auto& entry : WeaponCatalogues::instance->data) {
        Weapon& weapon = Hold(entry->name, &Weapon::aimpositionWithoutParts);
        // A weapon that cannot aim leaves no gap, so cells here need not line up with those of the
        // hip sheet.
        if (!weapon.canAim)
            continue;
        weapon.SetAiming(true);
        Run(0.3f);
        Snap();
    }
    for (const char* optic : std::span(kParts).first(5)) {
        // The part is marked as fitted before LoadPartsSetting runs, and unmarked after the
        // picture, so that the optics appear one at a time.
        Preferences::SetInt(Progress::PartFittedKey(optic, "SCAR"), 1);
        Weapon& weapon = Hold("SCAR", &Weapon::aimposition);
        weapon.LoadPartsSetting("SCAR");
        weapon.SetAiming(true);
        if (weapon.needFlattenScope)
            weapon.needFlattenScopeTransform->SetLocalScale({1, 1, Weapon::kFlattenedScope});
        Run(0.3f);
        Snap();
        Preferences::SetInt(Progress::PartFittedKey(optic, "SCAR"), 0);
    }
    Save("aimed", 5);
}

TEST_F(SlowArsenalPicturesTest, InMotion) {
    const std::tuple<const char*, const char*, float> moves[] = {
        {"AK-47", "reload", 1.9f}, {"M9", "reload", 1.35f},    {"M133", "reload", 0.7f},
        {"SAWED", "reload", 1.5f}, {"RPG", "reload", 2.4f},    {"REVOLVER", "reload", 2.1f},
        {"SABRE", "fire", 0.4f},   {"MOLOTOV", "throw", 0.8f}, {"EPI", "throw", 1.8f}};
    for (const auto& [name, trigger, seconds] : moves) {
        Hold(name, &Weapon::normalposition).animator->SetTrigger(trigger);
        for (int frame = 0; frame < 5; ++frame) {
            // Five pictures at sixths of the move, leaving out its start and end: a move of 1.8 s
            // is caught at 0.3, 0.6, 0.9, 1.2 and 1.5 s. Five columns then give each weapon a row
            // of its own.
            Run(seconds / 6);
            Snap();
        }
    }
    Save("moves", 5);
}

class SlowEffectPicturesTest : public ArsenalTest, protected ContactSheet {
protected:
    SlowEffectPicturesTest() : ContactSheet({640, 360}) {}
};

TEST_F(SlowEffectPicturesTest, InBattle) {
    const std::pair<const char*, float> blasts[] = {
        {"frag", 0.25f}, {"frag", 0.9f}, {"fire_bottle", 2}, {"smoke", 3}, {"flashbang", 0.2f}};
    for (const auto& [name, age] : blasts) {
        Object& grenade = Templates::Get(std::string("Projectile/") + name).Instantiate(kStand + Vec3{-1, 0.2f, 18});
        // Without speed or survival time, the age in the table is simply the time run since the
        // grenade was created.
        grenade.Get<bullet>()->parameter.velocity = grenade.Get<bullet>()->parameter.survivalTime = 0;
        Run(age);
        Snap();
        // Gives the blast time to fade, so that it does not show in the next picture.
        Run(14);
    }
    const std::tuple<const char*, bool, float> uses[] = {
        {"AK-47", false, 0.35f},  {"M416", true, 0.25f}, {"FLAME", false, 1}, {"RPG", false, 0.2f},
        {"MiniGun", false, 2.2f}, {"SVD", true, 0.02f},  {"FGM", true, 1}};
    for (const auto& [name, aimed, seconds] : uses) {
        Give(name);
        Look(2, -15);
        if (aimed)
            ToggleAim();
        Play(fmt::format("hold Fire1; wait {}", seconds));
        // Taken while the trigger is still held, to catch the weapon in the act of firing.
        Snap();
        Play("release Fire1");
        // Aiming is a toggle, so it has to be switched back, or the next weapon would begin with
        // it reversed.
        if (aimed)
            ToggleAim();
        Run(4);
    }
    Save("effects", 3);
}

} // namespace
} // namespace Drevolt
