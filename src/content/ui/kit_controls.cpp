// Buttons, toggles, sliders and fields.
#include "content/ui/kit.h"

#include "content/ui/click_sound.h"
#include "engine/input/input.h"
#include "menus/presentation.h"
#include "services/host_activity.h"

namespace Drevolt::Ui {
namespace {

constexpr float kTextPadding = 22;
constexpr float kButtonIconSize = 48;
constexpr float kPressedScale = 0.96f;
constexpr TextStyle kButtonText{.size = Theme::kButtonSize, .align = kMiddle, .bold = true};

Color InkOn(Look look) { return look == Look::Primary ? Theme::kOnAccent : Theme::kText; }

Image& AddPlate(Parent parent, std::string name, Place place, Look look) {
    // Each look starts out as a card and changes only what differs. Card and Ghost return early
    // and so stay without a shadow; the other three go on to get one of 8 units.
    Image& plate = AddCard(parent, std::move(name), place);
    switch (look) {
    case Look::Card: return plate;
    case Look::Ghost: plate.color = Theme::kHudPlate; return plate;
    case Look::Plain: plate.color = Theme::kControl; break;
    case Look::Danger: plate.color = Theme::kDanger; break;
    case Look::Primary:
        plate.color = Theme::kAccent;
        plate.bottomTint = {0.98f, 0.8f, 0.45f};
        plate.edgeColor = kWhite.WithAlpha(0.35f);
        break;
    }
    plate.shadowSize = 8;
    return plate;
}

/// A toggle that shows `whenOn` while it is on and `whenOff` while it is off. It is built off.
void GiveFaces(Toggle& toggle, Object& whenOn, Object& whenOff) {
    // The faces have to agree with a toggle that is off. A caller that wants it on must call SetOn
    // after the faces are in place, as AddSwitch and AddTabs do.
    whenOn.SetActive(false);
    auto& faces = toggle.Self().Add<ToggleMod>();
    faces.On = whenOn;
    faces.Off = whenOff;
}

template <class T> T& AddControlTo(Image& plate) {
    // The result is dropped on purpose: the call makes sure that the service exists, and so
    // listens, before there is a control to use.
    GetService<ClickSound>();
    auto& control = plate.Self().Add<T>();
    // Controls react to touches through their target. This is only the first choice: switches and
    // tabs, whose plate is clear, name a label instead.
    control.target = plate;
    control.pressedScale = kPressedScale;
    return control;
}

Object& AddSwitchFace(Parent parent, bool on) {
    constexpr Vec2 kTrack{104, 54};
    // The knob gets the same gap at its end as above and below: (54 - 42) / 2 = 6. At turns an
    // inset inwards from either edge, so {6, 0} serves both the knob on the right and the one on
    // the left.
    constexpr float kKnob = 42, kKnobInset = (kTrack.y - kKnob) / 2;
    Image& track = AddBox(parent, on ? "On" : "Off", At(kMiddleRight, {}, kTrack), on ? Theme::kAccent : Theme::kWell,
                          Image::kRound);
    track.edgeWidth = 1.5f;
    track.edgeColor = Theme::kEdge;
    AddBox(track, "Knob", At(on ? kMiddleRight : kMiddleLeft, {kKnobInset, 0}, Vec2{kKnob}),
           on ? kWhite : Theme::kDimText, Image::kRound)
        .shadowSize = 5;
    return track.Self();
}

Toggle& AddTab(Parent row, std::string name, const Caption& caption, ToggleGroup& group) {
    // The clear box takes the touches for the whole tab, and its weight of 1 gives all tabs an
    // equal share of the row.
    auto& tab = AddControlTo<Toggle>(AddBox(row, std::move(name), Flexible(), kClear));
    const Place textPlace = Fill(Theme::kGap, 0, Theme::kGap, 0);
    const TextStyle style = kButtonText.Sized(Theme::kBodySize);
    Image& on = AddPlate(tab, "On", Fill(), Look::Primary);
    on.shadowSize = 0;
    AddLabel(on, "Text", textPlace, caption, style.Colored(Theme::kOnAccent));
    // While off, a tab is just this dim text with the well showing behind it. The text is written
    // twice, once in each face, because the two differ in colour and only one is active at a time.
    Label& off = AddLabel(tab, "Off", textPlace, caption, style.Colored(Theme::kDimText));
    tab.target = off;
    tab.group = group;
    GiveFaces(tab, on.Self(), off.Self());
    return tab;
}

Image& AddSliderFill(Parent track, Color color) {
    Image& fill = AddBox(track, "Fill", Fill(), color, Image::kRound);
    fill.bottomTint = kWhite.Shaded(0.85f);
    return fill;
}

} // namespace

Button& AddBlankButton(Parent parent, std::string name, Place place, Look look) {
    return AddControlTo<Button>(AddPlate(parent, std::move(name), place, look));
}

Button& AddButton(Parent parent, std::string name, Place place, Caption caption, Look look, std::string_view icon) {
    Button& button = AddBlankButton(parent, std::move(name), place, look);
    // With an icon the text starts at 22 + 48 + 8 = 78, clear of the icon that begins at 22;
    // without one it starts at 22.
    const float left = icon.empty() ? kTextPadding : kTextPadding + kButtonIconSize + Theme::kGap / 2;
    AddLabel(button, "Text", Fill(left, 0, kTextPadding, 0), std::move(caption), kButtonText.Colored(InkOn(look)));
    if (!icon.empty())
        AddIcon(button, "Icon", At(kMiddleLeft, {kTextPadding, 0}, Vec2{kButtonIconSize}), icon, InkOn(look));
    return button;
}

Button& AddIconButton(Parent parent, std::string name, Place place, std::string_view icon, Look look) {
    Button& button = AddBlankButton(parent, std::move(name), place, look);
    // The icon takes the middle 52% of the button each way, so it grows with the button: about 50
    // units on one of 96.
    AddIcon(button, "Icon", Share(Vec2{0.24f}, Vec2{0.76f}), icon, InkOn(look));
    return button;
}

Button& AddBackButton(Parent parent, std::string name, Place place, std::string_view icon) {
    Button& button = AddIconButton(parent, std::move(name), place, icon);
    button.shortcut = Input::kBackKey;
    return button;
}

void CallsHost(Button& button, void (*call)()) {
    // The call is subscribed whether or not there is a host, so only the button's being hidden
    // keeps it from being made.
    button.clicked.Subscribe(&button, call);
    button.Self().SetActive(HostActivity::IsPresent());
}

Toggle& AddSwitch(Parent parent, std::string name, Place place, Caption caption, bool on) {
    // The track of the switch is 104 wide, which leaves 20 between it and the text.
    constexpr float kRoomForSwitch = 124;
    auto& toggle = AddControlTo<Toggle>(AddBox(parent, std::move(name), place, kClear));
    toggle.target = AddLabel(toggle, "Text", Fill(0, 0, kRoomForSwitch, 0), std::move(caption));
    // Replaces the shrinking that AddControlTo sets, so the whole line keeps its size while it is
    // pressed.
    toggle.pressedScale = 1;
    Object& whenOn = AddSwitchFace(toggle, true);
    GiveFaces(toggle, whenOn, AddSwitchFace(toggle, false));
    toggle.SetOn(on);
    return toggle;
}

Toggle& AddCardToggle(Parent parent, std::string name, Place place, ToggleGroup* group) {
    auto& toggle = AddControlTo<Toggle>(AddCard(parent, std::move(name), place));
    toggle.group = group;
    // There is no face for off: the card itself stays in view, and the frame just comes and goes
    // over it.
    toggle.SetFaces(&AddHighlight(toggle, "On").Self(), nullptr);
    return toggle;
}

Refs<Toggle> AddTabs(Parent parent, std::string name, Place place, const std::vector<Caption>& captions) {
    constexpr float kInset = 6;
    // The name is copied, not moved, since the tabs below are named after it. The radius is 12 + 6
    // = 18, so that the well's corners run parallel to those of the plates, which lie 6 units
    // inside it.
    Image& well = AddBox(parent, name, place, Theme::kWell, Theme::kControlRadius + kInset);
    auto& row = well.Self().Add<LayoutGroup>();
    row.flow = LayoutGroup::Flow::Row;
    row.padding = Vec2{kInset};
    auto& group = well.Self().Add<ToggleGroup>();
    Refs<Toggle> tabs;
    for (const Caption& caption : captions)
        tabs.push_back(AddTab(row, name + std::to_string(tabs.size()), caption, group));
    // There must be at least one caption. This comes after all tabs have joined the group and have
    // their faces.
    tabs.at(0)->SetOn(true);
    return tabs;
}

Slider& AddSlider(Parent parent, std::string name, Place place, float min, float max, float value) {
    constexpr float kHandle = 44, kTrackHeight = 12;
    auto& slider = AddGroup(parent, std::move(name), place).Add<Slider>();
    // The track is one handle shorter than the slider, 22 units at each end. A handle centred on
    // either end of the track thus reaches just to the slider's edge and not past it.
    const Place trackPlace{kMiddleLeft, kMiddleRight, kMiddle, {}, {-kHandle, kTrackHeight}};
    Image& track = AddBox(slider, "Track", trackPlace, Theme::kControl, Image::kRound);
    Image& fill = AddSliderFill(track, Theme::kAccent);
    Image& handle = AddBox(track, "Handle", Centered(Vec2{kHandle}), Theme::kText, Image::kRound);
    handle.shadowSize = 8;
    slider.target = handle;
    slider.colors.pressed = Theme::kAccent;
    slider.SetParts(RectOf(track), RectOf(fill), &RectOf(handle));
    slider.SetRange(min, max);
    slider.SetValue(value);
    return slider;
}

SliderRow AddSliderRow(Parent column, const std::string& name, Caption caption, Vec2 range) {
    Object& row = AddGroup(column, name + "Row", Sized(0, kSliderRowHeight));
    // Of the row's 112 units the caption takes the top 112 - 66 = 46 and the slider the bottom 64,
    // which leaves 2 between them. The 140 on the right hold the value, 130 wide, and a gap of 10.
    AddLabel(row, "Caption", Fill(0, 0, 140, 66), std::move(caption));
    Label& value =
        AddLabel(row, "Value", At(kTopRight, {}, {130, 46}), {}, kBody.Colored(Theme::kAccent).Aligned(kMiddleRight));
    // The end of the range is passed twice, as the maximum and as the first value. The value's
    // label is still empty and is left for the caller to write.
    return {row, AddSlider(row, name, BottomBand(64), range.x, range.y, range.y), value};
}

Slider& AddGauge(Parent parent, std::string name, Place place, Color color, bool track) {
    Image& well = AddBox(parent, std::move(name), place, track ? Theme::kWell : kClear, Image::kRound);
    auto& gauge = well.Self().Add<Slider>();
    // A gauge skips AddControlTo, so it has no target and no pressed scale, and it has no handle
    // either. Being disabled keeps it from acting as a control.
    gauge.SetEnabled(false);
    gauge.SetParts(RectOf(well), RectOf(AddSliderFill(well, color)), nullptr);
    return gauge;
}

InputField& AddInputField(Parent parent, std::string name, Place place, Caption placeholder) {
    constexpr Vec2 kCaret{3, 44};
    Image& well = AddBox(parent, std::move(name), place, Theme::kWell, Theme::kControlRadius);
    well.edgeWidth = 1.5f;
    well.edgeColor = Theme::kDimText.WithAlpha(0.45f);
    // Added directly, not through AddControlTo, so a field does not shrink under the finger as a
    // button does.
    auto& field = well.Self().Add<InputField>();
    field.target = well;
    const Place textPlace = Fill(kTextPadding, 0, kTextPadding, 0);
    Label& text = AddLabel(field, "Text", textPlace, {}, kBody.Sized(Theme::kButtonSize));
    Label& hint = AddLabel(field, "Placeholder", textPlace, std::move(placeholder),
                           kBody.Colored(Theme::kDimText.WithAlpha(0.6f)));
    // The caret is a child of the text and is measured from its left edge. The hint shares the
    // text's place, so it stands where the typing will begin.
    field.SetParts(text, AddBox(text, "Caret", At(kMiddleLeft, {}, kCaret), Theme::kAccent), &hint);
    return field;
}

} // namespace Drevolt::Ui
