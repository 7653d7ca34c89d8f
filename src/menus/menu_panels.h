// The behaviour of the menu's screens, from the main panel to the choice of a map. Which button leads to which screen
// is wired in content/menu.
#pragma once

#include "engine/ui/image.h"
#include "menus/coin_shop.h"

namespace Drevolt {

class MenuUIPanel : public CoinPanel {
public:
    Ref<Object> healthTxt, MoreFunBtn;
    Ref<Object> DIYMode; ///< the way to a custom battle

    /// The quick start.
    static void StartGameBtn();
    static void ShowDelayAds();

private:
    void OnEnable() override;
    void OnStart() override { FollowCoins(); }
    void OnFrame() override;
};

/// The cards of the modes.
class SelectModeUI : public Component {
public:
    Ref<Object> FlagCaptainMode;

private:
    void OnEnable() override;
};

/// A screen of options, one step from the main panel.
class OptionScreen : public Component {
public:
    static void BackBtnMenu();

private:
    void OnEnable() override;
};

class ModeUIPanel : public OptionScreen {};
class GameSetPanel : public OptionScreen {}; ///< the settings

class MapSelectUIPanel : public CoinPanel {
public:
    Ref<Object> BigMap, SmallMap; ///< the two lists, whose maps are numbered through
    Ref<Image> MapImg;
    Ref<Label> MapName, MapInfo;
    std::vector<Sprite> MapSprites;
    std::vector<std::string> MapLocalKey; ///< followed by "Name" or "Info"
    Refs<Object> mapHighlights;

    void SelectMapUpdateUI(int index);
    static void BackBtnMenu();

private:
    void OnEnable() override;
    void OnStart() override { FollowCoins(); }
};

/// Shows those of the match options that the chosen mode heeds, and what they amount to.
class MatchOptionsPanel : public Component {
public:
    static constexpr float kEvenBalance = 0.5f;

    Refs<Object> forSmallBattles, forLargeBattles, forCustomBattles;
    Refs<Object> offlineOnly;
    Ref<Label> modeName, rules, soldierCount, teamSizes;

    /// Undoes what would hinder or skew a match of a mode that does not show it.
    static void Abandon();

private:
    void OnEnable() override;
    void OnStart() override;
    void ShowNumbers();
};

/// The menu's controls for the options that the pause menu has too.
class SettingsControls : public Component {
public:
    Ref<Slider> sensitivity;
    Ref<Label> sensitivityValue;
    Ref<Toggle> autoFire, autoReload;

private:
    void OnStart() override;
    void ShowSensitivity();
};

/// The toast, which fades as soon as it is shown.
class WarnPanel : public Component {
public:
    Ref<Image> WarnBG;
    Ref<Label> WarnText;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The cover of the menu's first moments.
class LoadingUI : public Component {
public:
    Ref<Object> healthImg; ///< the health notice, for Chinese systems

private:
    void OnEnable() override;
};

} // namespace Drevolt
