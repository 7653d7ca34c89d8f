// Containers, surfaces and text.
#include "content/ui/kit.h"

#include "engine/platform/texts.h"

namespace Drevolt::Ui {
namespace {

/// Keeps a label in the player's language, until game code gives it a text of its own.
class KeyedText final : public Component {
public:
    KeyedText(Label& label, std::string key) : label_(label), key_(std::move(key)) {
        // shown_ is still empty here, so this first call writes the text only if the label has
        // none yet.
        Refresh();
        Texts::Changed().Subscribe(this, [this] { Refresh(); });
    }

private:
    void Refresh() {
        // A text other than the one last written here came from elsewhere, and is left alone. A
        // label that showed "Play" and was then set to "Round 2" keeps "Round 2" when the language
        // changes.
        if (label_->Text() != shown_)
            return;
        shown_ = Texts::Get(key_);
        label_->SetText(shown_);
    }

    Ref<Label> label_;
    std::string key_;
    std::string shown_;
};

LayoutGroup& AddLayout(Parent parent, std::string name, Place place, LayoutGroup::Flow flow, float spacing) {
    auto& group = AddGroup(parent, std::move(name), place).Add<LayoutGroup>();
    group.flow = flow;
    group.spacing = spacing;
    return group;
}

Image& AddEdgedBox(Parent parent, std::string name, Place place, Color color, float radius) {
    Image& box = AddBox(parent, std::move(name), place, color, radius);
    box.edgeWidth = 1.5f;
    box.edgeColor = Theme::kEdge;
    box.bottomTint = kWhite.Shaded(0.8f);
    return box;
}

} // namespace

// The mark makes AddLabel attach a KeyedText, where a plain caption is written once and then
// forgotten.
Caption Key(std::string key) {
    Caption caption(std::move(key));
    caption.isKey = true;
    return caption;
}

Canvas& MakeCanvas(Object& object, int sortingOrder) {
    // An object that came from AddGroup has a rect already, and it is kept with its place.
    if (!object.Get<RectTransform>())
        object.Add<RectTransform>();
    auto& canvas = object.Add<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// The other widgets are built on this: each starts as a child with a rect and then adds its own
// components to it. The fields of the place are copied one to one, so a later change to the Place
// has no effect on the widget.
Object& AddGroup(Parent parent, std::string name, Place place) {
    Object& object = parent.object.AddChild(std::move(name));
    auto& rect = object.Add<RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.offset = place.offset;
    rect.size = place.size;
    // A weight of zero, the default, adds no LayoutElement at all.
    if (place.flexible > 0)
        object.Add<LayoutElement>().flexible = place.flexible;
    return object;
}

LayoutGroup& AddRow(Parent parent, std::string name, Place place, float spacing) {
    LayoutGroup& row = AddLayout(parent, std::move(name), place, LayoutGroup::Flow::Row, spacing);
    row.alignment = kMiddleLeft;
    return row;
}

LayoutGroup& AddColumn(Parent parent, std::string name, Place place, float spacing) {
    return AddLayout(parent, std::move(name), place, LayoutGroup::Flow::Column, spacing);
}

LayoutGroup& AddGrid(Parent parent, std::string name, Place place, int columns, float spacing) {
    LayoutGroup& grid = AddLayout(parent, std::move(name), place, LayoutGroup::Flow::Grid, spacing);
    grid.columns = columns;
    return grid;
}

ScrollView& AddList(Parent parent, std::string name, Place place, LayoutGroup::Flow flow, int columns) {
    const bool isRow = flow == LayoutGroup::Flow::Row;
    Object& list = AddGroup(parent, std::move(name), place);
    // The viewport gives up 6 + 12 = 18 units on the side where the bar lies: the bottom for a
    // row, which scrolls sideways, and the right for a column or grid.
    Object& viewport = AddGroup(list, "Viewport", isRow ? Fill(0, 0, 0, kBarRoom) : Fill(0, 0, kBarRoom, 0));
    viewport.Add<ClipRect>();

    // The content spans the viewport across the scrolling direction and starts with no length
    // along it; fitsChildren lets the items decide that. With its pivot at the top left, it grows
    // to the right or downwards while its first item stays where it is.
    Place contentPlace = isRow ? LeftBand(0) : TopBand(0);
    contentPlace.pivot = kTopLeft;
    LayoutGroup& content = AddLayout(viewport, "Content", contentPlace, flow, Theme::kGap);
    content.columns = columns;
    content.fitsChildren = true;

    // The bar is a sibling of the viewport, not a child, so it is neither clipped with the items
    // nor moved along with them.
    Object& bar = AddGroup(list, "ScrollBar", isRow ? BottomBand(kScrollBarWidth) : RightBand(kScrollBarWidth));
    auto& view = list.Add<ScrollView>();
    view.horizontal = isRow;
    view.thumb = RectOf(AddBox(bar, "Thumb", Fill(), Theme::kDimText.WithAlpha(0.55f), Image::kRound));
    return view;
}

Image& AddBox(Parent parent, std::string name, Place place, Color color, float cornerRadius) {
    auto& box = AddGroup(parent, std::move(name), place).Add<Image>();
    box.color = color;
    box.cornerRadius = cornerRadius;
    return box;
}

Image& AddBackdrop(Parent parent, std::string name, Color color) {
    Image& backdrop = AddBox(parent, std::move(name), Fill(), color);
    backdrop.blocksTouches = true;
    return backdrop;
}

Image& AddPanel(Parent parent, std::string name, Place place) {
    Image& panel = AddEdgedBox(parent, std::move(name), place, Theme::kPanel, Theme::kPanelRadius);
    panel.shadowSize = 26;
    panel.blocksTouches = true;
    return panel;
}

Image& AddDialog(Parent parent, std::string name, Place place, Caption title) {
    constexpr float kRuleHeight = 3, kRoomForClose = 120;
    Image& dialog = AddPanel(parent, std::move(name), place);
    // The title keeps 120 units more free on the right than on the left. The margin is 40 + 60 =
    // 100 at both ends, and the shift of 60 to the left turns that into 40 on the left and 160 on
    // the right.
    Place titlePlace = TopBand(kDialogHeader - Theme::kGap, 4, Theme::kMargin + kRoomForClose / 2);
    titlePlace.offset.x = -kRoomForClose / 2;
    AddLabel(dialog, "Title", titlePlace, std::move(title), kHeading);
    // The rule starts 124 - 16 = 108 units down and is 3 high, so it ends inside the header. It
    // fades out towards its right end.
    AddBox(dialog, "Rule", TopBand(kRuleHeight, kDialogHeader - Theme::kGap, Theme::kMargin), Theme::kAccent)
        .rightTint = kWhite.WithAlpha(0);
    return dialog;
}

Image& AddCard(Parent parent, std::string name, Place place) {
    return AddEdgedBox(parent, std::move(name), place, Theme::kCard, Theme::kControlRadius);
}

Image& AddHighlight(Parent parent, std::string name) {
    Image& frame = AddBox(parent, std::move(name), Fill(), kWhite.WithAlpha(0.07f), Theme::kControlRadius);
    frame.edgeWidth = 4.5f;
    frame.edgeColor = Theme::kAccent;
    return frame;
}

Image& AddIcon(Parent parent, std::string name, Place place, std::string_view icon, Color color) {
    Image& image = AddPicture(parent, std::move(name), place, Sprite::Icon(icon));
    image.color = color;
    return image;
}

Image& AddPicture(Parent parent, std::string name, Place place, Sprite sprite) {
    // White is the neutral tint, under which a sprite shows its own colours. AddIcon sets another
    // one afterwards.
    Image& picture = AddBox(parent, std::move(name), place, kWhite);
    picture.sprite = std::move(sprite);
    picture.keepsAspect = true;
    return picture;
}

Image& AddBar(Parent parent, std::string name, Place place, Color color) {
    constexpr float kRadius = 6;
    // The inner box is the one returned. It fills the track and has the same radius, so the two
    // outlines match when the bar is full.
    Image& fill = AddBox(AddBox(parent, std::move(name), place, Theme::kWell, kRadius), "Fill", Fill(), color, kRadius);
    fill.bottomTint = kWhite.Shaded(0.82f);
    return fill;
}

Image& AddRing(Parent parent, std::string name, Place place, Color color) {
    Image& track = AddBox(parent, std::move(name), place, Theme::kWell, Image::kRound);
    Image& fill = AddBox(track, "Fill", Fill(), color, Image::kRound);
    // Both rings need the same width, or the fill would not cover the track exactly.
    track.ringWidth = fill.ringWidth = 13;
    fill.fill = Image::Fill::Clockwise;
    return fill;
}

Label& AddLabel(Parent parent, std::string name, Place place, Caption caption, TextStyle style) {
    Object& object = AddGroup(parent, std::move(name), place);
    auto& label = object.Add<Label>();
    label.color = style.color;
    label.format = {.size = style.size, .bold = style.bold, .alignment = style.align, .wraps = style.wraps};
    if (style.outlined) {
        label.outlineColor = Theme::kWell.WithAlpha(0.6f);
        label.shadowColor = kBlack.WithAlpha(0.25f);
    }
    // The KeyedText sits on the label's own object, so it goes when the label does. Here the key
    // itself is never written to the label.
    if (caption.isKey)
        object.Add<KeyedText>(label, std::move(caption.text));
    else
        label.SetText(caption.text);
    return label;
}

} // namespace Drevolt::Ui
