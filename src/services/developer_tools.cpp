/*
 * Writes each weapon in `Data` to a JSON file of its own and reads the tuning back, looks up where
 * the device's public address seems to be, and times vector conversions. Saving goes through
 * Describe(), which records far more than Restore() takes back: links to objects and assets are
 * there for a reader. Loading handles each weapon separately, so a missing or damaged file leaves
 * that weapon as it was and the rest go on.
 */
#include "services/developer_tools.h"

#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/settings.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"

// Teaches the JSON library to treat a vector as a plain list, so that (1, 2, 3) becomes [1.0, 2.0,
// 3.0]. The weapon's positions and rotations depend on it in both directions.
template <glm::length_t Size, class T> struct nlohmann::adl_serializer<glm::vec<Size, T>> {
    static void to_json(json& list, const glm::vec<Size, T>& vector) {
        for (int i = 0; i < Size; ++i)
            list.push_back(vector[i]);
    }
    static void from_json(const json& list, glm::vec<Size, T>& vector) {
        // `at` throws when the list is too short, which Restore() relies on to refuse a damaged
        // record. Elements beyond the vector's size are ignored.
        for (int i = 0; i < Size; ++i)
            list.at(i).get_to(vector[i]);
    }
};

namespace Drevolt {

// Lists the fields that travel to a file and back; a field of Configuration that is not named here
// is not restored. Reading a Configuration throws if a listed key is absent, so adding a name here
// makes files saved before it unreadable. IpInfo is read more leniently: an absent key takes its
// default, though a value of the wrong type still throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Weapon::Configuration, succession, Magazine, SpareMagazines, ReplenishmentRate,
                                   FillingTime, CoolingTime, leadTime, SightField, IsFillOnFire, expose, stereoSound,
                                   bulletCount, recoil, floatingRecoil, tremble, rebound, reboundTime, reboundCount,
                                   TeammateInjuries, TeammateAim, cure, cureTeam, cureNormal, cureTank, curePlane,
                                   cureRange, ExpansionLevel, CanBuyArmorPiercingBullet, LvDamgeAdd, LvSpeedAdd,
                                   LvStabilityAdd, crosshairIndex)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BackupRestoreAssistant::IpInfo, status, country, countryCode, region,
                                                regionName, city, zip, lat, lon, timezone, isp, org, query, as)

namespace {

using nlohmann::json;

/// A link to another object is written as where that object stands in the scene.
json Reference(const Object* object) { return object ? json(object->Path()) : json(nullptr); }
// A component is recorded by the path of the object it sits on.
json Reference(const Component* component) { return component ? Reference(&component->Self()) : json(nullptr); }
template <class T> json Reference(const Ref<T>& ref) { return Reference(ref.Get()); }
// Assets have no place in a scene, so they are recorded by name. An empty link becomes null, as it
// does for objects.
json Reference(const Template& asset) { return asset ? json(asset.Name()) : json(nullptr); }
json Reference(const Clip& clip) { return clip ? json(clip->name) : json(nullptr); }

json Describe(const Weapon::Configuration& parameters) {
    json record = parameters;
    // Adds the links under keys that the field list above leaves out, so reading the record back
    // passes over them.
    for (const auto& [name, link] : {std::pair{"sparksPos", Reference(parameters.sparksPos)},
                                     {"sparks", Reference(parameters.sparks)},
                                     {"ballistics", Reference(parameters.ballistics)},
                                     {"bulletAsset", Reference(parameters.bulletAsset)},
                                     {"FlameDamper", Reference(parameters.FlameDamper)},
                                     {"Silencer", Reference(parameters.Silencer)},
                                     {"Compensator", Reference(parameters.Compensator)},
                                     {"Scope8x", Reference(parameters.Scope8x)},
                                     {"HolographicScope", Reference(parameters.HolographicScope)},
                                     {"Binocular", Reference(parameters.Binocular)},
                                     {"RedDotScope", Reference(parameters.RedDotScope)},
                                     {"SniperScope", Reference(parameters.SniperScope)},
                                     {"WithOutScope", Reference(parameters.WithOutScope)}})
        record[name] = link;
    return record;
}

/// The whole weapon, as it stands.
json Describe(const Weapon& weapon) {
    // Every inner pair begins with a text, which makes the JSON library build an object here and
    // not a list of lists.
    return {{"parameters", Describe(weapon.parameters)},
            {"normalposition", weapon.normalposition},
            {"aimposition", weapon.aimposition},
            {"aimpositionWithoutParts", weapon.aimpositionWithoutParts},
            {"runposition", weapon.runposition},
            {"runXrotation", weapon.runXrotation},
            {"runYrotation", weapon.runYrotation},
            {"newGun", weapon.newGun},
            {"canAutoFire", weapon.canAutoFire},
            {"canAim", weapon.canAim},
            {"audioSource", Reference(weapon.audioSource)},
            {"reloadClip", Reference(weapon.reloadClip)},
            {"AIPos", Reference(weapon.AIPos)},
            {"AINormalposition", weapon.AINormalposition},
            {"AINormalRotation", weapon.AINormalRotation},
            {"AIWeaponScale", weapon.AIWeaponScale},
            {"AI_Sideways", weapon.AI_Sideways},
            {"user", Reference(weapon.user)},
            {"userIsPlayer", weapon.userIsPlayer},
            {"slot", weapon.slot},
            {"ammo", weapon.ammo},
            {"unholstered", weapon.unholstered},
            {"reloading", weapon.reloading},
            {"aiming", weapon.aiming},
            {"holdingFire", weapon.holdingFire},
            {"lastFired", weapon.lastFired},
            {"projectileSpeed", weapon.projectileSpeed},
            {"animator", Reference(weapon.animator)},
            {"WithPartsScope", weapon.WithPartsScope},
            {"needFlattenScope", weapon.needFlattenScope},
            {"needFlattenScopeTransform", Reference(weapon.needFlattenScopeTransform)},
            {"useArmorPiercingBullet", weapon.useArmorPiercingBullet},
            {"useHightSpeedBullet", weapon.useHightSpeedBullet},
            {"useTracerBullet", weapon.useTracerBullet}};
}

/// All six or, when the record is damaged, none.
void Restore(Weapon& weapon, const json& record) {
    // Starts from a copy of the weapon's present parameters, so the links that the record cannot
    // restore keep their values.
    Weapon::Configuration parameters = weapon.parameters;
    record.at("parameters").get_to(parameters);
    // The right-hand side is read in full before anything is assigned. If a key is missing or has
    // the wrong type, it throws while the weapon is still untouched.
    std::tie(weapon.canAutoFire, weapon.AINormalposition, weapon.AINormalRotation, weapon.AIWeaponScale, weapon.ammo) =
        std::tuple{record.at("canAutoFire").get<bool>(), record.at("AINormalposition").get<Vec3>(),
                   record.at("AINormalRotation").get<Vec3>(), record.at("AIWeaponScale").get<float>(),
                   record.at("ammo").get<int>()};
    // Comes last, after everything that can throw on a bad record.
    weapon.parameters = std::move(parameters);
}

double MillisecondsOf(auto work) {
    // A steady clock, so that a change of the system time cannot distort the result.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

std::string BackupRestoreAssistant::DefaultFolder() { return Assets::Path("weapons/backups").string() + "/"; }

std::string BackupRestoreAssistant::FileOf(const Weapon& weapon) const {
    // Joins the names with nothing between them: weapon "Rifle" in scene "Arena" gives
    // ArenaRifle.json. The active scene is part of the name, so a backup is found again only while
    // a scene of the same name is active. Weapons saved together need different names, or they
    // share one file.
    return SerializationDataPath + Scenes::Active().name + weapon.Self().name + ".json";
}

void BackupRestoreAssistant::SaveData2DataPath() const {
    for (const Weapon* weapon : Data) {
        // WriteFileWhole() answers with the text of the problem, and an empty text means success.
        // A failure is reported and the loop goes on to the next weapon.
        if (const std::string problem = WriteFileWhole(FileOf(*weapon), Describe(*weapon).dump(2)); !problem.empty())
            Log::Report(problem);
        else
            Log::Info("保存数据完成路径为: " + FileOf(*weapon));
    }
}

void BackupRestoreAssistant::LoadData2DataPath() {
    for (Weapon* weapon : Data) {
        const std::optional<std::string> text = ReadFile(FileOf(*weapon));
        if (!text) {
            Log::Info(weapon->Self().name + "路径/文件不存在！");
            continue;
        }
        // Catches inside the loop, so a damaged file costs just its own weapon. Text that is not
        // JSON, an absent key and a value of the wrong type all arrive here.
        try {
            Restore(*weapon, json::parse(*text));
        } catch (const json::exception& error) {
            Log::Report(fmt::format("{}: {}", FileOf(*weapon), error.what()));
        }
    }
}

Routine BackupRestoreAssistant::GetIpInfo() {
    // The request lives in the coroutine's frame, so it survives the wait below. The query asks
    // for an answer in simplified Chinese, to match the labels in ShowInfo().
    const HttpRequest request(ServiceSettings::Current().geolocationHost + "/json/?lang=zh-CN");
    co_await request.Done();
    if (request.Failed()) {
        Log::Info(request.Error());
        co_return;
    }
    try {
        // The body may be something other than the expected JSON even when the request succeeds.
        // An absent key reads as empty, and its line in the log then ends at the colon.
        ShowInfo(json::parse(request.Body()).get<IpInfo>());
    } catch (const json::exception& error) {
        Log::Info(error.what());
    }
}

void BackupRestoreAssistant::ShowInfo(const IpInfo& info) {
    Log::Info("国家/地区:" + info.country);
    Log::Info("省份:" + info.regionName);
    Log::Info("城市:" + info.city);
    Log::Info("IP:" + info.query);
}

void MathTest::OnCreate() { Graphics::SetRenderSize({480, 272}); }

// Measures afresh in every frame, on the thread that runs the frame, so the game waits for the
// whole loop each time. Both labels must be set before the first frame.
void MathTest::OnFrame() {
    constexpr int kConversions = 1'000'000;
    // Each pass makes two round trips, so this time covers 2 x 1,000,000 = 2,000,000 of them.
    newMath = MillisecondsOf([] {
        for (int i = 0; i < kConversions; ++i) {
            Physics::RoundTrip({52, 38, -99});
            Physics::RoundTrip({442, -8, -199});
        }
    });
    // Times an empty function, which shows how much of the figure above is due to the measuring
    // itself.
    oldMath = MillisecondsOf([] {});
    newLabel->SetText(fmt::format("{}", newMath));
    oldLabel->SetText(fmt::format("{}", oldMath));
}

} // namespace Drevolt
