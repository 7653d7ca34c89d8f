// The panels that show how far the player has come.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "menus/level_manager.h"

namespace Drevolt {

/// Name, level, badge and the way to the next level.
class PlayerInfoPanel : public Component {
public:
    Ref<Label> LevelText, PlayerName;
    Ref<Image> LevelIcon, PlayerExp;
    Ref<Label> levelName;                             ///< may be missing
    AssetReference<const LevelBadge> operationHandle; ///< the badge, being loaded

private:
    void OnEnable() override { ShowName(); }
    void OnStart() override { UpdatePlayerInfo(); }
    void UpdatePlayerInfo();
    void ShowName();
};

/// The record in capture flag.
class StatisticPanel : public Component {
public:
    Ref<Label> kills1, deaths1, times1, Vtimes1, KD1, WD1;

private:
    void OnEnable() override;
};

/// Shows the level just reached beside the one below it.
class LevelUpPanel : public Component {
public:
    Ref<Label> curLevel, nextLevel, curLevelName, nextLevelName;
    Ref<Image> curLevelIcon, nextLevelIcon;
    Ref<Button> button;
    AssetReference<const LevelBadge> operationHandle, operationHandle2; ///< the next badge and the present one

private:
    void OnEnable() override { UpdateLevelInfo(); }
    void OnStart() override;
    void UpdateLevelInfo();
};

} // namespace Drevolt
