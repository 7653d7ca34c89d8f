/*
 * Runs the menu's screens: as they open, they fill their labels, show the objects that fit the
 * mode flags in SystemCore, and in several cases report themselves to the host app. The chosen
 * map, the team sizes and the victory score are reached through MainMenu::menu, so it must exist
 * before the map and match panels open. The settings controls load their stored values before they
 * listen for changes. The toast runs on a tween that ends by hiding its own object.
 */
#include "menus/menu_panels.h"

#include <fmt/format.h>

#include "core/flow/system_core.h"
#include "engine/platform/device.h"
#include "engine/platform/texts.h"
#include "engine/scene/tween.h"
#include "menus/main_menu.h"
#include "menus/screen_events.h"
#include "player/global_settings_manager.h"

namespace Drevolt {
namespace {

// The first of each list.
constexpr const char *kLargeMap = "city", *kSmallMap = "War_Snow_Small";

constexpr float kAdDelay = 1;      ///< s
constexpr float kToastFade = 1.5f; ///< s

// Decides between the two map lists and between the two sets of match options. Whatever is neither
// of these two modes counts as a large battle.
bool IsSmallBattle() { return SystemCore::instance->DeathRaceMode || SystemCore::instance->LoneWolfMode; }

void Show(const Refs<Object>& objects, bool shown) {
    for (Object* object : objects)
        object->SetActive(shown);
}

// The two small modes are tested first, so CustomBattles has no say while either is set, and
// LoneWolfMode wins if both are. The same key with "Info" added finds the rules text.
std::string ModeKey(const SystemCore& core) {
    if (core.LoneWolfMode || core.DeathRaceMode)
        return core.LoneWolfMode ? "Menu/LoneWolf" : "Menu/DeathRace";
    return core.CustomBattles ? "Menu/CustomBattle" : "Menu/CaptureFlag";
}

} // namespace

void MenuUIPanel::OnEnable() {
    if (MainMenu::menu)
        MainMenu::menu->ShowSkinInUse();
    UpdateShopCoinText();
    DIYMode->SetActive(true);
    // The count goes up at each opening while a coordinator exists. From 0, the first opening
    // makes it 1 and schedules nothing, and the second makes it 2 and schedules the report.
    if (AdCoordinator::_instance && ++AdCoordinator::_instance->MenuAdsCount > 1)
        Invoke("ShowDelayAds", kAdDelay, ShowDelayAds);
}

void MenuUIPanel::OnFrame() { MainMenu::ForwardBackKey(); }

void MenuUIPanel::ShowDelayAds() { ScreenEvents::ReportWithAd(&SendToAndroid::MenuScene); }

void MenuUIPanel::StartGameBtn() {
    MainMenu::menu->SelectMap(kLargeMap);
    MainMenu::menu->StartSelevtLevel();
}

void SelectModeUI::OnEnable() {
    FlagCaptainMode->SetActive(true);
    ScreenEvents::ReportWithAd(&SendToAndroid::OptionScene);
}

void OptionScreen::OnEnable() { ScreenEvents::ReportWithAd(&SendToAndroid::OptionScene); }
void OptionScreen::BackBtnMenu() { ScreenEvents::ReportWithAd(&SendToAndroid::MenuScene); }

void MapSelectUIPanel::OnEnable() {
    const bool small = IsSmallBattle();
    MainMenu::menu->SelectMap(small ? kSmallMap : kLargeMap);
    BigMap->SetActive(!small);
    SmallMap->SetActive(small);
    // Cards are numbered through both lists, large maps first. With 4 children under BigMap, the
    // first small map is therefore card 4. The card must stand for the map selected above.
    SelectMapUpdateUI(small ? int(BigMap->Children().size()) : 0);
    ScreenEvents::Report(&SendToAndroid::SelectLevelScene);
}

// Sprites and text keys are parallel lists, and an index outside either throws. The loop also
// switches off the highlight of the card chosen before.
void MapSelectUIPanel::SelectMapUpdateUI(int index) {
    MapImg->sprite = MapSprites.at(index);
    MapName->SetText(Texts::Get(MapLocalKey.at(index) + "Name"));
    MapInfo->SetText(Texts::Get(MapLocalKey.at(index) + "Info"));
    for (int i = 0; i < std::ssize(mapHighlights); ++i)
        mapHighlights[i]->SetActive(i == index);
}

void MapSelectUIPanel::BackBtnMenu() { ScreenEvents::Report(&SendToAndroid::MenuScene); }

void MatchOptionsPanel::OnEnable() {
    const SystemCore& core = *SystemCore::instance;
    // An earlier opening in online mode may have left these hidden. They are shown before the
    // other lists are applied, so that those can still hide an object they share.
    Show(offlineOnly, true);
    Show(forSmallBattles, IsSmallBattle());
    Show(forLargeBattles, !IsSmallBattle());
    Show(forCustomBattles, core.CustomBattles);
    // Comes after the mode lists, so an object that is also in one of them stays hidden online.
    if (core.onlineMode)
        Show(offlineOnly, false);
    modeName->SetText(Texts::Get(ModeKey(core)));
    rules->SetText(Texts::Get(ModeKey(core) + "Info"));
    rules->Self().SetActive(!core.CustomBattles); // its options take the room
    ShowNumbers();
}

void MatchOptionsPanel::OnStart() {
    // Both sliders lead to one refresh, which asks the menu for the team sizes anew and ignores
    // the slider's own value.
    for (Slider* slider : {MainMenu::menu->numberActorsInput, MainMenu::menu->botBalanceSlider})
        slider->changed.Subscribe(this, [this](float) { ShowNumbers(); });
}

void MatchOptionsPanel::ShowNumbers() {
    const Int2 teams = MainMenu::menu->TeamSizes();
    soldierCount->SetText(std::to_string(teams.x + teams.y));
    teamSizes->SetText(fmt::format("<color=#6FA0FF>{}</color> : <color=#F0A050>{}</color>", teams.x, teams.y));
}

void MatchOptionsPanel::Abandon() {
    MainMenu& menu = *MainMenu::menu;
    menu.botBalanceSlider->SetValue(kEvenBalance);
    // Only a score that tests as false gives way to the default. Any other score is kept.
    if (!menu.VictoryScore())
        menu.victoryScoreInput->SetText(std::to_string(SystemCore::kDefaultLead));
}

void SettingsControls::OnStart() {
    const auto stored = GlobalSettingsManager::Setting::LoadSetting();
    // The stored values go in before the subscriptions below, so setting them here does not run
    // the handlers that save. For the same reason the percentage has to be shown by hand once.
    sensitivity->SetValue(stored.TouchSensitivity);
    autoFire->SetOn(stored.autoFire);
    autoReload->SetOn(stored.autoReload);
    ShowSensitivity();

    // The manager receives the controls before a toggle can call SaveSetting through the handlers
    // below.
    GlobalSettingsManager& manager = *GlobalSettingsManager::instance;
    manager.mouseSensitivity = sensitivity;
    manager.autoFire = autoFire;
    manager.autoReload = autoReload;
    // Saving waits for the disk, so the slider is left to the back button.
    sensitivity->changed.Subscribe(this, [this](float) { ShowSensitivity(); });
    for (Toggle* toggle : {autoFire, autoReload})
        toggle->changed.Subscribe(this, [](bool) { GlobalSettingsManager::SaveSetting(); });
}

void SettingsControls::ShowSensitivity() {
    // Shows the place within the slider's range, not the raw value. The cast drops the fraction,
    // so 0.379 reads 37.
    sensitivityValue->SetText(std::to_string(int(sensitivity->NormalizedValue() * 100)));
}

void WarnPanel::OnEnable() {
    const auto tint = [this](Color color) { WarnBG->color = WarnText->color = color; };
    // Restores full opacity at once, since the last fade left both colours transparent.
    tint(kWhite);
    Tween::To(this, kWhite, kWhite.WithAlpha(0), kToastFade, tint).OnComplete([this] { Self().SetActive(false); });
}

// A fade left running after an early hiding could end during the next showing and switch that one
// off too soon.
void WarnPanel::OnDisable() { Tween::KillAllOf(this); }

void LoadingUI::OnEnable() {
    // Only switches the notice on. On other systems it stays as the scene has it.
    if (Device::IsChinese())
        healthImg->SetActive(true);
}

} // namespace Drevolt
