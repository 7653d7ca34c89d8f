// The pause menu: stops time and sound, and is where options are changed and saved.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"

namespace Drevolt {

class PausePanel : public Component {
public:
    static inline Ref<PausePanel> instance;

    Ref<Slider> SensitivitySlider;
    Ref<Slider> SeSlider, BGMSlider; ///< dB
    Ref<Label> SEValue, BGMValue, SensitivityValue;
    Ref<Toggle> AutoFireToggle, AutoReloadToggle;
    Ref<Toggle> SEToggle, BGMToggle; ///< off silences the sound, until it is switched on again
    Ref<Canvas> canvas;

    static bool IsOpen() { return instance && instance->canvas->IsEnabled(); }
    static void Show();
    static void Hide();

    static void OnPauseBtnClick();
    static void Resume();
    static void Menu();
    static void RestartGame();
    static void PausePanelMoreBtn();

    void onValueSensitivityChanged(float value);
    void onValueSEChanged(float value);
    void onValueBGMChanged(float value);
    static void onValueSEToggleChanged(bool value);
    static void onValueBGMToggleChanged(bool value);
    static void onValueAutoFireToggleChanged(bool value);

private:
    void OnCreate() override;
    void OnStart() override;
    void ShowPercentages();
    /// The slider's level, or silence while the sound's switch is off.
    static float LevelOf(const Ref<Slider>& slider, const Ref<Toggle>& on);
};

} // namespace Drevolt
