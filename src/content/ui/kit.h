// The widgets that every screen is built from; docs/engine/interface.md has an example. Each function adds a named
// child to `parent`, dressed in the theme, and returns its main component. The names in quotes are its children.
#pragma once

#include <string>
#include <vector>

#include "content/ui/place.h"
#include "content/ui/theme.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"

namespace Drevolt::Ui {

/// What a widget says: a fixed text, or `Key("Menu/Play")`, which follows the language.
struct Caption {
    Caption() = default;
    Caption(const char* fixed) : text(fixed) {}
    Caption(std::string fixed) : text(std::move(fixed)) {}

    std::string text;
    bool isKey = false;
};
Caption Key(std::string key);

/// An object, or the object of a component: so one widget can be given as the parent of the next.
struct Parent {
    Parent(Object& parent) : object(parent) {}
    Parent(const Component& parent) : object(parent.Self()) {}

    Object& object;
};

// Containers.
Canvas& MakeCanvas(Object& object, int sortingOrder = Theme::kScreenOrder); ///< on the object itself
Object& AddGroup(Parent parent, std::string name, Place place = Fill());    ///< an empty rect
LayoutGroup& AddRow(Parent parent, std::string name, Place place, float spacing = Theme::kGap);
LayoutGroup& AddColumn(Parent parent, std::string name, Place place, float spacing = Theme::kGap);
LayoutGroup& AddGrid(Parent parent, std::string name, Place place, int columns, float spacing = Theme::kGap);
inline constexpr float kScrollBarWidth = 6, kBarRoom = kScrollBarWidth + 12; ///< a list's bar, and its side
/// Add the items to its `Content()`: "Viewport/Content". A grid scrolls as a column does.
ScrollView& AddList(Parent parent, std::string name, Place place, LayoutGroup::Flow flow = LayoutGroup::Flow::Column,
                    int columns = 1);

// Surfaces and pictures.
Image& AddBox(Parent parent, std::string name, Place place, Color color, float cornerRadius = 0);
/// Dims the whole parent and keeps touches from what is beneath. In a battle this is what frees the mouse's pointer.
Image& AddBackdrop(Parent parent, std::string name, Color color = Theme::kBackdrop);
Image& AddPanel(Parent parent, std::string name, Place place);
/// A panel with a "Title" across its top, `kDialogHeader` high.
Image& AddDialog(Parent parent, std::string name, Place place, Caption title);
inline constexpr float kDialogHeader = 124;
Image& AddCard(Parent parent, std::string name, Place place);
/// The accent frame that marks a chosen card or button.
Image& AddHighlight(Parent parent, std::string name);
Image& AddIcon(Parent parent, std::string name, Place place, std::string_view icon, Color color = Theme::kText);
Image& AddPicture(Parent parent, std::string name, Place place, Sprite sprite = {});
/// Returns the "Fill", whose `fillAmount` is the reading; its parent is the track.
Image& AddBar(Parent parent, std::string name, Place place, Color color = Theme::kAccent);
Image& AddRing(Parent parent, std::string name, Place place, Color color = Theme::kAccent); ///< a round bar

// Text.
struct TextStyle {
    float size = Theme::kBodySize;
    Color color = Theme::kText;
    Vec2 align = kMiddleLeft;
    bool bold = false;
    bool wraps = false;
    bool outlined = false; ///< for text that stands on the world, not on a panel

    constexpr TextStyle Aligned(Vec2 to) const { return {size, color, to, bold, wraps, outlined}; }
    constexpr TextStyle Colored(Color to) const { return {size, to, align, bold, wraps, outlined}; }
    constexpr TextStyle Sized(float to) const { return {to, color, align, bold, wraps, outlined}; }
};
inline constexpr TextStyle kTitle{.size = Theme::kTitleSize, .bold = true};
inline constexpr TextStyle kHeading{.size = Theme::kHeadingSize, .bold = true};
inline constexpr TextStyle kBody{};
inline constexpr TextStyle kNote{.size = Theme::kSmallSize, .color = Theme::kDimText};
inline constexpr TextStyle kParagraph{.size = 30, .color = Theme::kDimText, .align = kTopLeft, .wraps = true};
inline constexpr TextStyle kHudText{.align = kMiddle, .bold = true, .outlined = true};
Label& AddLabel(Parent parent, std::string name, Place place, Caption caption = {}, TextStyle style = kBody);

// Controls. All click when tapped.
enum class Look { Plain, Primary, Danger, Card, Ghost };
/// A button with nothing on it, to be filled with children.
Button& AddBlankButton(Parent parent, std::string name, Place place, Look look = Look::Card);
/// "Text", and before it an "Icon" if one is named.
Button& AddButton(Parent parent, std::string name, Place place, Caption caption, Look look = Look::Plain,
                  std::string_view icon = {});
Button& AddIconButton(Parent parent, std::string name, Place place, std::string_view icon, Look look = Look::Plain);
/// An icon button that the back key clicks too.
Button& AddBackButton(Parent parent, std::string name, Place place, std::string_view icon = "chevron_left");
/// A button that only calls the host app, and so is hidden when there is none.
void CallsHost(Button& button, void (*call)());
/// "Text" on the left, and on the right a switch with the faces "On" and "Off".
Toggle& AddSwitch(Parent parent, std::string name, Place place, Caption caption, bool on = false);
/// A card that is framed ("On") while it is on, to be filled with children.
Toggle& AddCardToggle(Parent parent, std::string name, Place place, ToggleGroup* group = nullptr);
/// A row of tabs, named "<name>0", "<name>1"..., with the first one on.
Refs<Toggle> AddTabs(Parent parent, std::string name, Place place, const std::vector<Caption>& captions);
Slider& AddSlider(Parent parent, std::string name, Place place, float min, float max, float value);
struct SliderRow {
    Object& row; ///< "<name>Row"
    Slider& slider;
    Label& value;
};
/// For a column: a caption and a label for the value, over a slider that stands at the end of its range.
SliderRow AddSliderRow(Parent column, const std::string& name, Caption caption, Vec2 range);
inline constexpr float kSliderRowHeight = 112;
/// A slider that only shows a value. Several can lie on one another if only the lowest has a track.
Slider& AddGauge(Parent parent, std::string name, Place place, Color color = Theme::kAccent, bool track = true);
InputField& AddInputField(Parent parent, std::string name, Place place, Caption placeholder = {});

} // namespace Drevolt::Ui
