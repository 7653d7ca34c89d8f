/*
 * Builds the on-screen battle controls in two layers: first a face of boxes, icons and labels,
 * then the component that takes the touches, added to the face's own object. The two layers meet
 * through child names: `IconOf` looks for "Icon" and `AddJoystick` for "Thumb", so renaming a
 * child in a face builder breaks its control. Key hints are shown by pointer state, while the
 * stick and the fire button follow the keyboard setting of their fader.
 */
#include "content/ui/touch_kit.h"

#include "engine/input/input.h"

namespace Drevolt::Ui {
namespace {

constexpr Color kRim = Color::Hex(0xFFFFFF, 0.5f);
constexpr float kRimWidth = 3;

Image& AddDisc(Parent parent, std::string name, Place place) {
    Image& disc = AddBox(parent, std::move(name), place, Theme::kHudPlate, Image::kRound);
    disc.edgeWidth = kRimWidth;
    disc.edgeColor = kRim;
    return disc;
}

void HideWithKeyboard(Object& object) { object.Add<Fader>().withKeyboard = 0; }

/// A key cap that shows while the pointer is captured.
void AddKeyHint(Parent parent, std::string key, Vec2 anchor) {
    constexpr float kHeight = 34, kWidthPerLetter = 11;
    // Has to come before the width is worked out: `key.size()` is unsigned, so for an empty key
    // `size() - 1` would wrap round to a huge number.
    if (key.empty())
        return;
    if (key == Input::kBackKey)
        key = "Esc";
    else if (key.starts_with("Mouse"))
        key = key == "MouseLeft" ? "LMB" : "RMB";
    // One letter gives a square cap of 34, and each further letter adds 11, so "Esc" is 34 + 2 *
    // 11 = 56 wide.
    const Vec2 size{kHeight + kWidthPerLetter * (key.size() - 1), kHeight};
    Image& cap = AddBox(parent, "KeyHint", Around(anchor, {}, size), Theme::kText.WithAlpha(0.92f), 7);
    cap.Self().Add<Fader>().withPointer = 0;
    AddLabel(cap, "Key", Fill(), key, {.size = 23, .color = Theme::kOnAccent, .align = kMiddle, .bold = true});
}

// The object's name is handed to the `TouchButton`, so the plate must already bear the name of its
// `Input` button. `image` is the part that takes the highlight and pressed colours: the icon on
// round buttons, the plate itself in `AddTouchPlate`.
TouchButton& MakeTouchButton(Image& plate, Image& image) {
    auto& button = plate.Self().Add<TouchButton>(plate.Self().name);
    button.target = button.image = image;
    button.colors = {.highlighted = kWhite, .pressed = Theme::kAccent};
    button.pressedScale = 0.92f;
    return button;
}

// Dereferences what it finds, so `face` must come from `AddTouchButtonFace`, which adds the "Icon"
// child.
Image& IconOf(const Image& face) { return *face.Self().Find("Icon")->Get<Image>(); }

} // namespace

Image& AddTouchButtonFace(Parent parent, std::string name, Place place, std::string_view icon) {
    Image& disc = AddDisc(parent, std::move(name), place);
    AddIcon(disc, "Icon", Share(Vec2{0.21f}, Vec2{0.79f}), icon, kWhite).shadowSize = 2;
    return disc;
}

Image& AddJoystickFace(Parent parent, std::string name, Place place) {
    Image& base = AddDisc(parent, std::move(name), place);
    // Scales the alpha that the theme gave the plate, so a change to the theme carries through to
    // the stick.
    base.color.a *= 0.6f;
    constexpr float kArrow = 34, kArrowInset = 14;
    const Color faint = kWhite.WithAlpha(0.6f);
    AddIcon(base, "Up", At(kTopMiddle, {0, kArrowInset}, Vec2{kArrow}), "chevron_up", faint);
    AddIcon(base, "Down", At(kBottomMiddle, {0, kArrowInset}, Vec2{kArrow}), "chevron_down", faint);
    AddIcon(base, "Left", At(kMiddleLeft, {kArrowInset, 0}, Vec2{kArrow}), "chevron_left", faint);
    AddIcon(base, "Right", At(kMiddleRight, {kArrowInset, 0}, Vec2{kArrow}), "chevron_right", faint);
    // Added after the arrows, so that it lies over them.
    Image& thumb = AddBox(base, "Thumb", Share(Vec2{0.29f}, Vec2{0.71f}), kWhite.WithAlpha(0.75f), Image::kRound);
    thumb.bottomTint = Theme::kDimText;
    thumb.shadowSize = 10;
    return base;
}

TouchButton& AddTouchButton(Parent parent, std::string button, Place place, std::string_view icon) {
    // `button` is copied here and not moved, because the next line still needs it to look up the
    // key.
    Image& face = AddTouchButtonFace(parent, button, place, icon);
    AddKeyHint(face, Input::KeyOf(button), kBottomMiddle);
    return MakeTouchButton(face, IconOf(face));
}

TouchButton& AddFireButton(Parent parent, std::string button, Place place) {
    Image& face = AddTouchButtonFace(parent, std::move(button), place, "fire");
    HideWithKeyboard(face.Self());
    return MakeTouchButton(face, IconOf(face));
}

TouchButton& AddTouchPlate(Parent parent, std::string button, Place place) {
    Image& plate = AddBox(parent, button, place, Theme::kHudPlate, Theme::kControlRadius);
    plate.edgeWidth = 1.5f;
    plate.edgeColor = kRim.WithAlpha(0.25f);
    AddKeyHint(plate, Input::KeyOf(button), kTopMiddle);
    return MakeTouchButton(plate, plate);
}

Button& AddPauseButton(Parent parent, std::string name, Place place) {
    Button& button = AddIconButton(parent, std::move(name), place, "pause", Look::Ghost);
    Image& plate = *button.Get<Image>();
    plate.cornerRadius = Image::kRound;
    plate.edgeWidth = kRimWidth;
    plate.edgeColor = kRim;
    button.shortcut = Input::kBackKey;
    // `AddKeyHint` turns the back key into "Esc", so the cap names the same key that `shortcut`
    // listens to.
    AddKeyHint(button, button.shortcut, kBottomMiddle);
    return button;
}

TouchJoystick& AddJoystick(Parent parent, std::string name, Place place) {
    Object& face = AddJoystickFace(parent, std::move(name), place).Self();
    HideWithKeyboard(face);
    auto& stick = face.Add<TouchJoystick>();
    stick.thumb = RectOf(*face.Find("Thumb"));
    return stick;
}

TouchPad& AddLookPad(Parent parent, std::string name, Place place) {
    auto& pad = AddGroup(parent, std::move(name), place).Add<TouchPad>();
    pad.steersView = true;
    return pad;
}

Crosshair& AddCrosshair(Parent parent, std::string name) {
    Canvas& canvas = MakeCanvas(parent.object.AddChild(std::move(name)), Theme::kCrosshairOrder);
    auto& crosshair = canvas.Self().Add<Crosshair>();
    crosshair.canvas = canvas;
    return crosshair;
}

} // namespace Drevolt::Ui
