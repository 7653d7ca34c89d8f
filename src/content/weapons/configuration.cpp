/*
 * Fills a weapon's settings from its data record and equips it with sounds, a projectile and a
 * muzzle flash. A row is first resolved to a record, whose plain values are copied into the
 * weapon's parameters group by group. Only then are the objects made, as the choice of sound and
 * its range depend on values just read.
 */
#include "content/weapons/configuration.h"

#include "content/weapons/projectiles.h"
#include "content/weapons/records.h"
#include "content/weapons/weapons.h"

namespace Drevolt {
namespace {

using Configuration = Weapon::Configuration;

// Without a list the levels stay as they are; with one, three entries are read.
template <class T> void ReadLevels(const Data& list, std::array<T, 3>& levels) {
    for (int level = 0; list && level < 3; ++level)
        levels[level] = list[level].As<T>();
}

// `succession`, `CoolingTime` and `expose` are used again by the sounds, so this has to run before
// `AddSounds`.
void ReadCycle(Configuration& tuning, const Data& record) {
    record.Read("succession", tuning.succession);
    record.Read("Magazine", tuning.Magazine);
    record.Read("SpareMagazines", tuning.SpareMagazines);
    record.Read("ReplenishmentRate", tuning.ReplenishmentRate);
    record.Read("FillingTime", tuning.FillingTime);
    record.Read("CoolingTime", tuning.CoolingTime);
    record.Read("leadTime", tuning.leadTime);
    record.Read("IsFillOnFire", tuning.IsFillOnFire);
    record.Read("expose", tuning.expose);
    record.Read("bulletCount", tuning.bulletCount);
}

void ReadFeel(Configuration& tuning, const Data& record) {
    record.Read("SightField", tuning.SightField);
    record.Read("recoil", tuning.recoil);
    record.Read("floatingRecoil", tuning.floatingRecoil);
    record.Read("tremble", tuning.tremble);
    record.Read("rebound", tuning.rebound);
    record.Read("reboundTime", tuning.reboundTime);
    record.Read("reboundCount", tuning.reboundCount);
    record.Read("crosshairIndex", tuning.crosshairIndex);
}

void ReadUseForBots(Configuration& tuning, const Data& record) {
    // A missing key leaves the field alone. The words must stay in the order of the enum's values.
    const auto read = [&](std::string_view key, Weapon::Effectiveness& field) {
        if (const Data value = record[key])
            field = value.OneOf<Weapon::Effectiveness>({"No", "Yes", "Preferred"});
    };
    read("cure", tuning.cure);
    read("cureTeam", tuning.cureTeam);
    read("cureNormal", tuning.cureNormal);
    read("cureTank", tuning.cureTank);
    read("curePlane", tuning.curePlane);
    record.Read("cureRange", tuning.cureRange);
    record.Read("TeammateAim", tuning.TeammateAim);
}

void ReadUpgrades(Configuration& tuning, const Data& record) {
    record.Read("CanBuyArmorPiercingBullet", tuning.CanBuyArmorPiercingBullet);
    ReadLevels(record["LvDamgeAdd"], tuning.LvDamgeAdd);
    ReadLevels(record["LvSpeedAdd"], tuning.LvSpeedAdd);
    ReadLevels(record["LvStabilityAdd"], tuning.LvStabilityAdd);
    ReadLevels(record["ExpansionLevel"], tuning.ExpansionLevel);
}

// A weapon that fires in succession gets a loop timed by its `CoolingTime`. A sound whose name
// ends in "_loop" is taken as it is, and no name gives no clip.
Clip Report(const std::string& sound, const Configuration& tuning) {
    if (sound.empty())
        return nullptr;
    const bool repeated = tuning.succession && !sound.ends_with("_loop");
    return repeated ? Sounds::FireLoop(sound, tuning.CoolingTime) : Sounds::Get(sound);
}

void AddSounds(Weapon& weapon, const Data& record) {
    // An exposing weapon is heard at up to 260, any other at up to 30.
    const bool loud = weapon.parameters.expose;
    auto& report = weapon.Self().Add<AudioSource>(Report(record["sound"].Or(""), weapon.parameters));
    report.spatialBlend = 1;
    report.minDistance = loud ? 8 : 3;
    report.maxDistance = loud ? 260 : 30;
    // Without a "reloadSound" the weapon keeps the clip it has.
    if (const std::string sound = record["reloadSound"].Or(""); !sound.empty())
        weapon.reloadClip = Sounds::Get(sound);
}

} // namespace

void ConfigureWeapon(Weapon& weapon, const Data& row, Object& muzzle) {
    Arsenal::ConfigureFrom(weapon, Arsenal::WeaponRecord(row), muzzle);
}

// Touches nothing but the settings, so it needs neither a weapon in a scene nor a muzzle.
void Arsenal::ReadTuning(Configuration& tuning, const Data& record) {
    ReadCycle(tuning, record);
    ReadFeel(tuning, record);
    ReadUseForBots(tuning, record);
    ReadUpgrades(tuning, record);
}

void Arsenal::ConfigureFrom(Weapon& weapon, const Data& record, Object& muzzle) {
    // A reference, so all that follows lands in the weapon itself.
    Configuration& tuning = weapon.parameters;
    ReadTuning(tuning, record);
    record.Read("canAutoFire", weapon.canAutoFire);
    record.Read("canAim", weapon.canAim);
    AddSounds(weapon, record);

    tuning.sparksPos = muzzle;
    // A projectile that is already set wins over the record's.
    if (const Data projectile = record["projectile"]; projectile && !tuning.bulletAsset)
        tuning.bulletAsset = ProjectileTemplate(projectile);
    // The flash is a child of the muzzle and moves with it. Without an effect's name no object is
    // made, and `sparks` is left as it was.
    if (const std::string effect = record["flash"].Or(""); !effect.empty()) {
        Object& flash = muzzle.AddChild("Flash");
        flash.SetLocalScale(Vec3(record["flashSize"].Or(1.0f)));
        tuning.sparks = flash.Add<ParticleSystem>(effect);
    }
}

} // namespace Drevolt
