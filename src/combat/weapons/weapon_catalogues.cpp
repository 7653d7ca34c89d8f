/*
 * Looks up weapons by name, caches their templates and moves the list to and from a JSON file.
 * Templates are fetched on first request and stay cached until they are unloaded, which also
 * happens when the menu scene loads. Saving and loading work as a pair through `objectReferences`,
 * since the file holds only indices into it.
 */
#include "combat/weapons/weapon_catalogues.h"

#include <nlohmann/json.hpp>

#include "core/flow/system_core.h"
#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/files.h"
#include "engine/scene/resources.h"

namespace Drevolt {

WeaponCatalogues::Entry WeaponCatalogues::EntryNamed(std::string_view name) {
    // The projection dereferences each entry, so `data` must hold no null ones. Of two weapons
    // with the same name, the first is found.
    const auto found = std::ranges::find(instance->data, name, &WeaponIndex::name);
    return found == instance->data.end() ? nullptr : *found;
}

Template WeaponCatalogues::ReadyWeaponAssets(const std::string& Name) {
    const auto [slot, isNew] = WeaponResources.try_emplace(Name);
    // A failed search is cached too: its empty template is returned until the next unload.
    if (isNew)
        slot->second = Templates::Find("Weapon/" + Name);
    return slot->second;
}

void WeaponCatalogues::WeaponAssetsUnload() {
    WeaponResources.clear();
    Resources::UnloadUnused();
}

void WeaponCatalogues::WeaponAssetsDispose(const SceneInfo& scene) {
    if (scene.index == kMenuSceneIndex)
        WeaponAssetsUnload();
}

void WeaponCatalogues::SaveData2DataPath() {
    objectReferences.clear();
    auto rows = nlohmann::ordered_json::array();
    for (const Entry& entry : data) {
        rows.push_back({{"name", entry->name},
                        {"image", objectReferences.size()},
                        {"AssetPathName", entry->AssetPathName},
                        {"type", int(entry->type)},
                        {"isTrial", entry->isTrial}});
        objectReferences.push_back(entry->image);
    }
    if (const std::string problem = WriteFileWhole(FilePath(), rows.dump(2)); !problem.empty())
        Log::Report(problem);
}

void WeaponCatalogues::LoadData2DataPath() {
    const auto text = ReadFile(FilePath());
    if (!text)
        return;
    // Built aside and moved in at the end, so an exception on the way leaves the old list whole.
    std::vector<Entry> loaded;
    const Data rows = Data::Parse(*text, FilePath());
    for (const Data& row : rows.Items()) {
        // A negative index wraps to a huge one, so the single bound check below also turns -1 into
        // an empty picture.
        const auto image = std::size_t(row["image"].Int());
        const int type = row["type"].Int();
        if (type < 0 || type > int(WeaponType::LargeGear))
            row["type"].Fail("expected 0 to 3");
        loaded.push_back(std::make_shared<WeaponIndex>(
            WeaponIndex{row["name"].String(), image < objectReferences.size() ? objectReferences[image] : Sprite(),
                        row["AssetPathName"].String(), WeaponType(type), row["isTrial"].Bool()}));
    }
    data = std::move(loaded);
}

} // namespace Drevolt
