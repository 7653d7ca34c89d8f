/*
 * Builds the pause dialog and the in-battle button that calls for it. AddPauseMenu puts a
 * PausePanel on the menu's own canvas first, because the options and actions built afterwards
 * store their widgets in its fields and name it as the subscriber of their clicks. The handlers
 * are plain functions without arguments, so none of them is handed the panel.
 */
#include "content/player/screens.h"
#include "engine/audio/mixer.h"
#include "engine/input/input.h"
#include "player/pause_panel.h"

namespace Drevolt {
namespace {

using namespace Ui;

// The sound sliders run from here up to 0 dB. At -40 dB a sound still has a hundredth of its
// amplitude, so the slider's low end is not silence; the switch beside it is for that.
constexpr float kQuietest = -40; ///< dB

/// A caption, a slider and its percentage.
Slider& AddOption(Parent rows, const std::string& name, Vec2 range, Ref<Label>& percentage) {
    // The name serves twice, for the object and for the text key: "Music" looks up "Battle/Music".
    // Renaming a row therefore changes its caption too.
    const SliderRow row = AddSliderRow(rows, name, Key("Battle/" + name), range);
    percentage = row.value;
    return row.slider;
}

/// A sound's slider, and beside it the switch that silences the sound.
Slider& AddSoundOption(Parent rows, const std::string& name, Ref<Label>& percentage, Ref<Toggle>& on) {
    constexpr float kSwitchWidth = 128;
    LayoutGroup& line = AddRow(rows, name + "Line", Sized(0, kSliderRowHeight));
    Slider& slider = AddOption(AddColumn(line, name + "Level", Flexible(), 0), name, {kQuietest, 0}, percentage);
    on = AddSwitch(line, name + "Switch", Sized(kSwitchWidth, kSliderRowHeight), {}, true);
    return slider;
}

// The options end 540 short of the dialog's right edge, at 1240 - 540 = 700, and the actions start
// at 780. Widening either column means moving the other.
void AddOptions(Parent dialog, PausePanel& pause) {
    LayoutGroup& rows = AddColumn(dialog, "Options", Fill(Theme::kMargin, kDialogHeader + 16, 540, Theme::kMargin), 8);
    pause.SensitivitySlider = AddOption(rows, "Sensitivity", {0.05f, 1}, pause.SensitivityValue);
    pause.SeSlider = AddSoundOption(rows, "Effects", pause.SEValue, pause.SEToggle);
    pause.BGMSlider = AddSoundOption(rows, "Music", pause.BGMValue, pause.BGMToggle);
    pause.AutoFireToggle = AddSwitch(rows, "AutoFire", Sized(0, 88), Key("Battle/AutoFire"));
    pause.AutoReloadToggle = AddSwitch(rows, "AutoReload", Sized(0, 88), Key("Battle/AutoReload"));
}

void AddActions(Parent dialog, PausePanel& pause) {
    LayoutGroup& column =
        AddColumn(dialog, "Actions", Fill(780, kDialogHeader + 16, Theme::kMargin, Theme::kMargin), 20);
    const auto add = [&](const std::string& name, Look look, const char* icon, void (*action)()) -> Button& {
        Button& button = AddButton(column, name, Sized(0, 108), Key("Battle/" + name), look, icon);
        button.clicked.Subscribe(&pause, action);
        return button;
    };
    // The back key is tied to Resume, so it leaves the pause and not the battle.
    add("Resume", Look::Primary, "play", PausePanel::Resume).shortcut = Input::kBackKey;
    add("Restart", Look::Plain, "restart", PausePanel::RestartGame);
    add("MainMenu", Look::Plain, "home", PausePanel::Menu);
    // This empty group takes the height left over and so pushes the last button to the bottom of
    // the column.
    AddGroup(column, "Space", Flexible());
    CallsHost(AddButton(column, "MoreGames", Sized(0, 108), Key("Battle/MoreGames"), Look::Card, "gift"),
              PausePanel::PausePanelMoreBtn);
}

} // namespace

// No panel is at hand here, so the button itself is the subscriber.
Button& AddBattlePauseButton(Parent parent, Place place) {
    Button& button = AddPauseButton(parent, "Pause", place);
    button.clicked.Subscribe(&button, PausePanel::OnPauseBtnClick);
    return button;
}

void AddPauseMenu(Object& parent) {
    Canvas& canvas = MakeCanvas(parent.AddChild("PauseMenu"), Theme::kDialogOrder);
    auto& pause = canvas.Self().Add<PausePanel>();
    Image& dialog = AddDialog(AddBackdrop(canvas, "Backdrop"), "Dialog", Centered({1240, 730}), Key("Battle/Paused"));
    dialog.color.a = 1; // the loadout panel's texts would show through
    AddOptions(dialog, pause);
    AddActions(dialog, pause);
}

} // namespace Drevolt
