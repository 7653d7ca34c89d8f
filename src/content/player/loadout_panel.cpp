// The loadout panel: the map on the left, the six sets and the deploy button on the right.
#include "content/player/screens.h"
#include "menus/loadout/pre_sets_panel.h"
#include "menus/loadout/weapon_custom_panel.h"

namespace Drevolt {
namespace {

using namespace Ui;

constexpr int kLoadoutOrder = Theme::kHudOrder + 5; ///< under the scoreboard
constexpr Vec2 kBoardSize{1840, 890};
constexpr float kPadding = 24;
constexpr float kMapPanelWidth = kMinimapSize + 2 * kPadding;

/// Clear of the scoreboard, which death race and lone wolf keep showing.
Place BoardPlace() { return At(kMiddle, {0, -55}, kBoardSize); }

// The width alone picks the layout. The primary slot at 220 and the large gear at 214 pass the
// limit of 200, so their pictures reach lower and their names stand at the right. The slots of 130
// and 104 keep 24 free under the picture for a centred name.
SetsItem::SlotView AddSlot(Parent row, std::string name, float width) {
    constexpr float kLongSlot = 200; ///< a long gun leaves room for its name under its barrel
    Image& well = AddBox(row, std::move(name), Sized(width, 0), kWhite.WithAlpha(0.1f), 8);
    // A braced list is evaluated from left to right, so the picture is added before the name.
    return {well.Self(), AddPicture(well, "Image", Fill(6, 2, 6, width > kLongSlot ? 8 : 24)),
            AddLabel(well, "Name", BottomBand(26, 2, 7), {},
                     kBody.Sized(21).Aligned(width > kLongSlot ? kMiddleRight : kMiddle))};
}

SetsItem& AddSetCard(Parent row, int index) {
    constexpr float kNameWidth = 196, kSmall = 104, kGap = 6;
    Button& button = AddBlankButton(row, "Card" + std::to_string(index), Flexible());
    button.pressedScale = 0.99f;
    auto& card = button.Self().Add<SetsItem>();
    card.GetButton = button;
    card.Index = index;
    card.HighLight = AddHighlight(button, "HighLight").Self();
    card.SetsName =
        AddLabel(button, "SetsName", LeftBand(kNameWidth - 28, 20, 8), {}, {.size = 31, .bold = true, .wraps = true});
    LayoutGroup& slots = AddRow(button, "Slots", Fill(kNameWidth, 10, 10, 10), kGap);
    // Keeps the slots against the right edge of the card, whatever room is left over.
    slots.alignment = kMiddleRight;
    card.Primary = AddSlot(slots, "Primary", 220);
    card.Secondary = AddSlot(slots, "Secondary", 130);
    card.Gear1 = AddSlot(slots, "Gear1", kSmall);
    card.Gear2 = AddSlot(slots, "Gear2", kSmall);
    card.Gear3 = AddSlot(slots, "Gear3", kSmall);
    // As wide as two small slots with the gap between them: 2 * 104 + 6 = 214. A row is therefore
    // 686 wide both with three small gear slots and with one small and one large.
    card.LargeGear = AddSlot(slots, "LargeGear", 2 * kSmall + kGap);
    return card;
}

Button& AddSetButton(Parent row, int index) {
    // The label and the shortcut count from 1 while sets count from 0, so the key "1" presses the
    // button of set 0. The custom set shows an icon in place of its number but still answers to
    // the number's key.
    const std::string name = "Set" + std::to_string(index), number = std::to_string(index + 1);
    const Place place = Sized(104, 0);
    const bool custom = index == LoadoutSets::kCustomSet;
    Button& button = custom ? AddIconButton(row, name, place, "edit") : AddButton(row, name, place, number, Look::Card);
    button.shortcut = number;
    AddHighlight(button, "highlight");
    return button;
}

void AddSets(Parent board, PreSetsPanel& panel) {
    LayoutGroup& column = AddColumn(board, "Sets", Fill(kMapPanelWidth + kPadding, 0, 0, 0), 10);
    // One index ties together the row, its button and its card, and equals the set's number in
    // LoadoutSets. With six sets the rows share 890 - 128 - 6 * 10 = 702, so each is 117 high.
    for (int index = 0; index < LoadoutSets::kBattleSets; ++index) {
        LayoutGroup& row = AddRow(column, "Row" + std::to_string(index), Flexible(), 10);
        panel.WeaponSetsBtn[index] = AddSetButton(row, index);
        panel.setsItems[index] = AddSetCard(row, index);
    }
    Object& footer = AddGroup(column, "Footer", Sized(0, 128));
    // The right inset of 500 leaves room for the deploy button's 470 and a gap of 30. A longer
    // name ends in an ellipsis and doesn't run under the button.
    panel.SetsName = AddLabel(footer, "ChosenSet", Fill(8, 14, 500, 0), {}, kTitle.Sized(52).Colored(Theme::kAccent));
    panel.SetsName->format.ellipsis = true;
    Button& deploy = AddButton(footer, "Deploy", At(kBottomRight, {}, {470, 114}), Key("Battle/Deploy"), Look::Primary);
    deploy.Self().Find("Text")->Get<Label>()->format.size = 52;
    deploy.shortcut = "Return";
    deploy.clicked.Subscribe(&panel, [&panel] { panel.OnDeployClick(); });
    panel.deployButton = deploy;
}

RectTransform& AddMapPanel(Parent board) {
    Image& panel = AddPanel(board, "MapPanel", LeftBand(kMapPanelWidth));
    AddIcon(panel, "Icon", At(kTopLeft, {kPadding + 4, 32}, Vec2{44}), "flag", Theme::kAccent);
    AddLabel(panel, "Hint", At(kTopLeft, {kPadding + 64, 22}, {kMinimapSize - 64, 64}), Key("Battle/PickSpawn"));
    // The rect is returned for the minimap. The panel is kMinimapSize plus 24 on both sides, so
    // the map has the same margin at the left, right and bottom.
    return RectOf(AddGroup(panel, "Map", At(kBottomMiddle, {0, kPadding}, Vec2{kMinimapSize})));
}

Object& AddWaitNotice(Object& parent) {
    // A canvas of its own beside the panel's and not inside it, so it can show while the panel's
    // canvas is off. Its order is one lower, so an open panel covers it.
    Canvas& canvas = MakeCanvas(parent.AddChild("WaitNotice"), kLoadoutOrder - 1);
    Image& plate = AddBox(canvas, "Plate", At(kBottomMiddle, {0, 140}, {520, 92}), Theme::kPanel, Image::kRound);
    AddLabel(plate, "Text", Fill(30, 0, 30, 0), Key("Battle/Deploying"), kHeading.Aligned(kMiddle));
    canvas.Self().SetActive(false);
    return canvas.Self();
}

} // namespace

RectTransform& AddLoadoutPanel(Object& parent) {
    Canvas& canvas = MakeCanvas(parent.AddChild("LoadoutPanel"), kLoadoutOrder);
    // Only the canvas is switched off. The object stays active, and so does the PreSetsPanel added
    // to it.
    canvas.SetEnabled(false);
    auto& panel = canvas.Self().Add<PreSetsPanel>();
    panel.waitNotice = AddWaitNotice(parent);
    panel.audioSource = canvas.Self().Add<AudioSource>(Sounds::Get("menu_music"));
    panel.audioSource->output = MixerGroup::Music;
    panel.audioSource->volume = 0.5f;
    panel.audioSource->loop = panel.audioSource->playOnEnable = true;
    // The source waits disabled with playOnEnable set, so enabling it is all it takes to start the
    // music.
    panel.audioSource->SetEnabled(false);

    AddBackdrop(canvas, "Backdrop", Theme::kBackdrop.WithAlpha(0.74f));
    // The board's top is at 445 - 55 = 390 above the middle and its bottom at 500 below. The title
    // starts 112 above the board, at 502, so title and board together are about centred.
    Object& board = AddGroup(canvas, "Board", BoardPlace());
    AddLabel(board, "Title", At(kTopLeft, {116, -112}, {410, 92}), Key("Battle/Loadout"), kTitle);
    AddBattlePauseButton(board, At(kTopLeft, {0, -110}, Vec2{88}));
    RectTransform& map = AddMapPanel(board);
    AddSets(board, panel);

    // The editor takes the very place of the board, so the two are meant to be shown in turn. The
    // board has to exist by now, as the editor is handed it in the next line.
    panel.customPanel = AddCustomSetEditor(canvas, BoardPlace());
    panel.customPanel->NeedOpenWhenCloseThis = {board};
    return map;
}

} // namespace Drevolt
