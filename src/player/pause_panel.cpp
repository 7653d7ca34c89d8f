/*
 * Freezes the game behind a menu and passes its sliders and switches on to the settings and the
 * mixer. Show and Hide are a pair over the canvas, mouse look, time scale and both sound groups,
 * and Hide also runs at creation to set the running state. OnStart loads the stored options into
 * the controls before it listens to them. The two auto switches save at once, while sensitivity
 * changes only the setting in memory until a save follows, as in Resume.
 */
#include "player/pause_panel.h"

#include "core/flow/system_core.h"
#include "player/global_settings_manager.h"
#include "player/rig/camera_motion.h"
#include "services/ad_coordinator.h"
#include "services/send_to_android.h"

namespace Drevolt {
namespace {

// Shows the knob's place along its range, not its value, so the decibel sliders read as 0 to 100
// too. The fraction is cut off: 0.758 reads 75.
void ShowPercentage(Label& label, const Slider& slider) {
    label.SetText(std::to_string(int(slider.NormalizedValue() * 100)));
}

} // namespace

void PausePanel::OnCreate() {
    instance = this;
    canvas = Get<Canvas>();
    // Hide works through instance and canvas, so both have to be set first. It also sets the time
    // scale to 1, so a scene with this panel starts out running.
    Hide();
}

void PausePanel::OnStart() {
    if (GlobalSettingsManager* manager = GlobalSettingsManager::instance) {
        manager->mouseSensitivity = SensitivitySlider;
        manager->autoFire = AutoFireToggle;
        manager->autoReload = AutoReloadToggle;
    }
    // The controls are filled in before the handlers are attached, so loading cannot set off a
    // handler or a save.
    const auto stored = GlobalSettingsManager::Setting::LoadSetting();
    AutoFireToggle->SetOn(stored.autoFire);
    AutoReloadToggle->SetOn(stored.autoReload);
    SensitivitySlider->SetValue(stored.TouchSensitivity);
    ShowPercentages();

    SensitivitySlider->changed.Subscribe(this, [this](float value) { onValueSensitivityChanged(value); });
    SeSlider->changed.Subscribe(this, [this](float value) { onValueSEChanged(value); });
    BGMSlider->changed.Subscribe(this, [this](float value) { onValueBGMChanged(value); });
    // The two sound switches are optional; the other controls are used without a check and have to
    // be assigned.
    if (SEToggle)
        SEToggle->changed.Subscribe(this, onValueSEToggleChanged);
    if (BGMToggle)
        BGMToggle->changed.Subscribe(this, onValueBGMToggleChanged);
    AutoReloadToggle->changed.Subscribe(this, [](bool on) {
        GlobalSettingsManager::GetSetting().autoReload = on;
        GlobalSettingsManager::SaveSetting();
    });
    AutoFireToggle->changed.Subscribe(this, [](bool on) {
        onValueAutoFireToggleChanged(on);
        GlobalSettingsManager::SaveSetting();
    });
}

void PausePanel::Show() {
    instance->canvas->SetEnabled(true);
    MouseLook::paused = true;
    Time::SetScale(0);
    Mixer::SetLevel(MixerGroup::Music, Mixer::kMuted);
    Mixer::SetLevel(MixerGroup::Effects, Mixer::kMuted);
}

void PausePanel::Hide() {
    instance->canvas->SetEnabled(false);
    MouseLook::paused = false;
    Time::SetScale(1);
    // The levels are taken from the controls again, because Show has overwritten both with
    // silence.
    if (instance->BGMSlider)
        Mixer::SetLevel(MixerGroup::Music, LevelOf(instance->BGMSlider, instance->BGMToggle));
    if (instance->SeSlider)
        Mixer::SetLevel(MixerGroup::Effects, LevelOf(instance->SeSlider, instance->SEToggle));
}

// A sound without a switch counts as switched on.
float PausePanel::LevelOf(const Ref<Slider>& slider, const Ref<Toggle>& on) {
    // Resuming brings a sound back at its slider's level; a switched-off sound has to stay silent through that.
    return on && !on->IsOn() ? Mixer::kMuted : slider->Value();
}

void PausePanel::OnPauseBtnClick() {
    // The same button closes an open menu, and then neither the ad nor the pause message is sent.
    if (IsOpen())
        return Resume();
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->showControlInterstitialAdsA();
    SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().PauseScene);
    Show();
}

void PausePanel::Resume() {
    // Writes out whatever changed in memory while the menu was open, such as the sensitivity.
    GlobalSettingsManager::SaveSetting();
    Hide();
}

void PausePanel::Menu() {
    // The flag is static, so it would outlast this panel and stay set in the next scene.
    MouseLook::paused = false;
    // The loading screen brings the music back; without this the menu's clicks would stay muted.
    Mixer::SetLevel(MixerGroup::Effects, 0);
    SystemCore::instance->TravelTo(kMenuScene);
}

// Travelling to the active scene's own name loads it afresh.
void PausePanel::RestartGame() { SystemCore::instance->TravelTo(Scenes::Active().name); }

void PausePanel::PausePanelMoreBtn() {
    SendToAndroid::SendToAndroidWithItemInfo(SendToAndroid::Instance().PauseMoreBtn);
}

void PausePanel::onValueSensitivityChanged(float value) {
    GlobalSettingsManager::GetSetting().TouchSensitivity = value;
    ShowPercentages();
}

void PausePanel::onValueSEChanged(float value) {
    Mixer::SetLevel(MixerGroup::Effects, value);
    ShowPercentages();
}

void PausePanel::onValueBGMChanged(float value) {
    Mixer::SetLevel(MixerGroup::Music, value);
    ShowPercentages();
}

void PausePanel::onValueSEToggleChanged(bool value) { Mixer::SetLevel(MixerGroup::Effects, value ? 0 : Mixer::kMuted); }
void PausePanel::onValueBGMToggleChanged(bool value) { Mixer::SetLevel(MixerGroup::Music, value ? 0 : Mixer::kMuted); }
// Changes the setting in memory only; the handler attached in OnStart saves right after this call.
void PausePanel::onValueAutoFireToggleChanged(bool value) { GlobalSettingsManager::GetSetting().autoFire = value; }

void PausePanel::ShowPercentages() {
    ShowPercentage(*SensitivityValue, *SensitivitySlider);
    ShowPercentage(*SEValue, *SeSlider);
    ShowPercentage(*BGMValue, *BGMSlider);
}

} // namespace Drevolt
