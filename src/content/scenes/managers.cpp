/*
 * Stores two recipes for later use: one makes a level badge from its name, the other builds the
 * object tree of the managers. BuildManagers reads the battle tuning and hands it, whole or in
 * part, to helpers that each put components on the object they are given. The level table refers
 * to its badges by path, under the same "Badges/" prefix that RegisterManagers provides for.
 */
#include "content/scenes/scenes.h"
#include "content/weapons/weapons.h"
#include "core/flow/quality.h"
#include "core/flow/scene_flow.h"
#include "core/flow/system_core.h"
#include "core/match/unit_manager.h"
#include "engine/data/assets.h"
#include "menus/level_manager.h"
#include "player/global_settings_manager.h"
#include "services/localization.h"

namespace Drevolt {
namespace {

// Keeps the order of the JSON list, so an index into the result is also an index into that list. A
// name listed twice is looked up and stored twice, and an empty list gives an empty vector.
std::vector<Template> TemplatesNamed(const Data& names) {
    std::vector<Template> templates;
    for (const Data& name : names.Items())
        templates.push_back(Templates::Get(name.String()));
    return templates;
}

void AddRegistry(Object& root, const Data& tuning) {
    root.Add<NameGenerator>();
    auto& registry = root.Add<UnitManager>();
    registry.Waiting2CreateTime = tuning["waveInterval"].Float();
    registry.unitPrefab = TemplatesNamed(tuning["soldiers"]);
    registry.zuzuzoRozUnitPrefab = TemplatesNamed(tuning["zuzuzoRoz"]);
}

void AddCore(Object& object, const Data& tuning) {
    object.Add<NameGenerator>();
    auto& core = object.Add<SystemCore>();
    core.playingUI = Templates::Get("PlayingUI");
    core.fpsAssets = TemplatesNamed(tuning["playerRigs"]);
    core.audioSource = object.Add<AudioSource>();
    core.ConcreteClip = Sounds::Variants("impact_concrete");
    core.DirtClip = Sounds::Variants("impact_dirt");
    core.WhipClip = Sounds::Variants("whip");
}

void AddMusic(Object& object) {
    auto& music = object.Add<BGMManager>();
    music.Bgm = object.Add<AudioSource>(Sounds::Get("menu_music"));
    music.Bgm->loop = true;
    music.Bgm->output = MixerGroup::Music;
    for (const char* jingle : {"battle_start_charge", "battle_start_drums", "battle_start_bugle"})
        music.BattleStartBGMs.push_back(Sounds::Get(jingle));
    music.Explosion_Close1 = Sounds::Get("explosion_close");
    music.Explosion_Close2 = Sounds::Get("explosion_close_2");
    music.Explosion_Close_Long = Sounds::Get("explosion_long");
}

void AddLevelTable(Object& object, const Data& thresholds) {
    auto& rows = object.Add<LevelManager>().playerLevel;
    for (const Data& experience : thresholds.Items()) {
        // The level is the row count before the push, plus one: the first threshold makes level 1
        // with Badges/rank_1, the third makes level 3 with Badges/rank_3. A threshold inserted in
        // the JSON therefore moves the later ones up a level and on to the next badge.
        const int level = int(rows.size()) + 1;
        rows.push_back(
            {level, experience.Int(), AssetReference<const LevelBadge>("Badges/rank_" + std::to_string(level))});
    }
}

void BuildManagers(Object& root) {
    const Data tuning = Assets::Json("tuning/battle.json");
    // The registry comes first: it must hear of a scene load, and reset, before the core starts the battle.
    AddRegistry(root, tuning);
    AddCore(root.AddChild("Core"), tuning);
    AddMusic(root.AddChild("Music"));
    AddLevelTable(root.AddChild("Levels"), tuning["levels"]);
    FillCatalogue(root.AddChild("Catalogue").Add<WeaponCatalogues>());
    root.AddChild("Language").Add<GameLanguageController>();
    root.AddChild("Settings").Add<GlobalSettingsManager>();
    Object& quality = root.AddChild("Quality");
    quality.Add<DeviceManager>();
    quality.Add<AutoQualitySettingsManager>();
}

} // namespace

void RegisterManagers() {
    // The one string both names the badge and picks its icon, so a level added to the tuning needs
    // an icon to match.
    Resources::Provide<const LevelBadge>("Badges/", [](const std::string& name) {
        return std::make_shared<const LevelBadge>(LevelBadge{name, Sprite::Icon(name)});
    });
    Templates::Add(SceneTestAssistant::kManagersTemplate, BuildManagers);
}

} // namespace Drevolt
