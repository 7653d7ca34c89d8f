/*
 * Turns a data record into a working weapon: its numbers go into the weapon's configuration, the
 * muzzle gets a flash and the holder a sound. The shot is a template of its own, registered when a
 * weapon first asks for its name and found again by later ones. The template's builder reads the
 * same record to make a bullet with a mesh and a fading trail.
 */
#include "content/soldiers/zuzuzoroz_weapon.h"

#include "combat/projectiles/bullet.h"
#include "content/soldiers/pieces.h"
#include "engine/render/effects/ribbons.h"
#include "engine/scene/resources.h"

namespace Drevolt {
namespace {

constexpr float kDrawTime = 0.3f;  ///< s
constexpr float kOvershoot = 1.5f; ///< times its range that a shot flies
constexpr float kTrailLength = 6;  ///< m

void BuildShot(Object& root, const Data& record) {
    bullet& shot = root.Add<bullet>();
    bullet::Parameter& tuning = shot.parameter;
    tuning.velocity = record["speed"].Float();
    // Time is distance over speed: a range of 100 at a speed of 200 gives 1.5 * 100 / 200 = 0.75
    // s. The speed must not be zero, as the trail's time is divided by it too.
    tuning.survivalTime = kOvershoot * record["range"].Float() / tuning.velocity;
    tuning.firepower = record["damage"].Float();
    tuning.impactPower = record["unbalance"].Float();
    tuning.explosiveness = record["push"].Float();
    tuning.ArmorPiercingBullet = tuning.haveAudio = true;
    shot.strengthMult = record["crumble"].Float();

    root.SetLayer(Layers::kEffects);
    const std::string& look = record["shot"].String();
    const auto build = [&] { return std::make_shared<ModelMesh>(Pieces("soldiers/zuzuzoroz_shots", {look}).Build()); };
    // The key holds only the look, so the mesh must depend on nothing else in the record.
    shot.GetRenderer = Resources::Cached<ModelMesh>("zuzuzoroz shot " + look, build)->AddTo(root);
    shot.GetRenderer->shadows = ShadowMode::Off;
    auto& trail = root.Add<TrailRenderer>();
    // Keeps the trail equally long at any speed: at 120 m/s it lasts 6 / 120 = 0.05 s.
    trail.time = kTrailLength / tuning.velocity;
    trail.width = record["trailWidth"].Float();
    trail.endWidth = 0;
    trail.color = record["color"].As<Color>();
    trail.endColor = trail.color.WithAlpha(0);
    trail.additive = 0.25f;
}

void AddReport(Object& holder, const Weapon::Configuration& tuning, const Data& record) {
    const std::string& sound = record["sound"].String();
    const float pitch = record["pitch"].Float();
    // The pitch also changes how fast the source plays, so the loop is asked for with its interval
    // stretched by as much. With an interval of 0.1 s and a pitch of 1.25 it is made for 0.125 s,
    // which plays in 0.1 s and keeps step with the shots.
    auto& report = holder.Add<AudioSource>(tuning.succession ? Sounds::FireLoop(sound, tuning.CoolingTime * pitch)
                                                             : Sounds::Get(sound));
    report.pitch = pitch;
    report.spatialBlend = 1;
    report.minDistance = 8;
    report.maxDistance = 220;
}

} // namespace

Weapon& AddBuiltInWeapon(Object& holder, Object& muzzle, const Data& record) {
    using enum Weapon::Effectiveness;
    Weapon& weapon = holder.Add<Weapon>();
    Weapon::Configuration& tuning = weapon.parameters;
    tuning.succession = record["automatic"].Or(false);
    tuning.Magazine = record["clip"].Int();
    tuning.SpareMagazines = Weapon::kEndlessSpare;
    tuning.CoolingTime = record["interval"].Float();
    tuning.FillingTime = record["reload"].Float();
    tuning.leadTime = kDrawTime;
    tuning.bulletCount = record["pellets"].Or(1);
    tuning.tremble = record["spread"].Float();
    tuning.recoil = record["recoil"].Float();
    tuning.TeammateAim = record["slack"].Or(1.0f);
    tuning.cureRange = record["range"].Float();
    tuning.cure = tuning.cureTeam = tuning.cureNormal = tuning.cureTank = tuning.curePlane = Yes; // it has no other
    // The shot's name alone is the key. Kinds that name the same shot share one template, with the
    // numbers of the record that registered it.
    tuning.bulletAsset = Templates::Find("ZuzuzoRozShot/" + record["shot"].String());
    // The builder keeps its own copy of the record, as the reference passed in here may not
    // outlast this call.
    if (!tuning.bulletAsset)
        tuning.bulletAsset = Templates::Add("ZuzuzoRozShot/" + record["shot"].String(),
                                            [record](Object& root) { BuildShot(root, record); });
    tuning.sparksPos = muzzle;
    tuning.sparks = muzzle.Add<ParticleSystem>("muzzle_flash");
    tuning.sparks->startColor = record["color"].As<Color>();
    // Must follow the assignments above: the sound is chosen by succession and its loop timed by
    // CoolingTime.
    AddReport(holder, tuning, record);
    return weapon;
}

} // namespace Drevolt
