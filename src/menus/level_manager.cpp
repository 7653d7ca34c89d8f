/*
 * Finds the player's row from the stored experience and loads level badges on demand. Loaded
 * badges stay with the table's rows until another scene has loaded, when all are released.
 */
#include "menus/level_manager.h"

#include "core/progress.h"
#include "engine/scene/scenes.h"

namespace Drevolt {

void LevelManager::OnCreate() {
    instance = this;
    // Whoever loaded a badge went with his scene.
    Scenes::Loaded().Subscribe(this, [this](const SceneInfo&) {
        for (const PlayerLevel& row : playerLevel)
            row.LevelIcon.Release();
    });
}

int LevelManager::RowOf(int experience) const {
    const auto beyond = std::ranges::find_if(playerLevel, [&](const PlayerLevel& row) { return row.Exp > experience; });
    // With totals of 0, 100 and 300, an experience of 150 stops at row 2 and gives 1. Below the
    // first total it gives 0.
    return std::max(int(beyond - playerLevel.begin()) - 1, 0);
}

int LevelManager::PlayerRow() const { return RowOf(Progress::Count(Progress::kExperience)); }

AssetReference<const LevelBadge> LevelManager::LoadBadge(int row, Owner owner,
                                                         std::function<void(const LevelBadge&)> show) const {
    // A row outside the table throws.
    const auto& icon = playerLevel.at(row).LevelIcon;
    if (icon.IsLoaded())
        show(*icon.Asset());
    else
        icon.LoadAsync(owner, [show = std::move(show)](std::shared_ptr<const LevelBadge> badge) {
            if (badge)
                show(*badge);
        });
    return icon;
}

} // namespace Drevolt
