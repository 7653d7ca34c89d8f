// The list of every weapon that the game knows. Whatever refers to a weapon by name goes through it.
#pragma once

#include <map>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/sprite.h"

namespace Drevolt {

class WeaponCatalogues : public Component {
public:
    enum class WeaponType { Primary, Secondary, Gear, LargeGear };

    struct WeaponIndex {
        std::string name = "Weapon"; ///< also the stem of its preference keys
        Sprite image;
        std::string AssetPathName; ///< its template, below "Weapon/"
        WeaponType type = WeaponType::Primary;
        bool isTrial = false;
    };
    /// Shared by every loadout that names the weapon. Null for an empty slot.
    using Entry = std::shared_ptr<WeaponIndex>;

    /// A loadout.
    struct MultiPack {
        std::string SetsName;
        Entry primary, secondary, gear1, gear2, gear3;

        Entry& Pocket(int pocket) { return *std::array{&primary, &secondary, &gear1, &gear2, &gear3}.at(pocket); }
        const Entry& Pocket(int pocket) const {
            return *std::array{&primary, &secondary, &gear1, &gear2, &gear3}.at(pocket);
        }
    };

    static inline Ref<WeaponCatalogues> instance;

    std::vector<Entry> data;

    static Entry EntryNamed(std::string_view name);
    /// Empty when there is no such template.
    Template ReadyWeaponAssets(const std::string& Name);
    void WeaponAssetsUnload();
    /// A scene-loaded handler that unloads on the way into the menu.
    void WeaponAssetsDispose(const SceneInfo& scene);

    // For authoring: the list as a JSON file in this folder. Pictures are written as indices into `objectReferences`.
    std::string SerializationDataPath;
    std::vector<Sprite> objectReferences;
    void SaveData2DataPath();
    void LoadData2DataPath();

private:
    void OnCreate() override { instance = this; }
    std::string FilePath() const { return SerializationDataPath + "/WeaponCatalogues.json"; }

    std::map<std::string, Template> WeaponResources;
};

} // namespace Drevolt
