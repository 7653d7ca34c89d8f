// The loadout screen: the sets on the left, the soldier in the middle, the five slots on the right.
#include "content/menu/menu_scene.h"
#include "engine/platform/texts.h"

namespace Drevolt {
using namespace Ui;
namespace {

constexpr float kListWidth = 330, kSlotsWidth = 900;
constexpr int kLongestSetName = 16;

// Builds the button that shows the current choice of sets and, below it, the list with a button
// for each set. The panel receives the toggle, its arrow and the list, so opening and closing is
// up to the panel.
void AddSetList(Object& screen, PreWarPanel& panel) {
    Object& sets = AddGroup(screen, "Sets", At(kTopLeft, {Theme::kMargin, kHeaderHeight}, {kListWidth, 84}));
    panel.ListBtn = AddBlankButton(sets, "SetsToggle", Fill(), Look::Plain);
    AddLabel(*panel.ListBtn, "Text", Fill(24, 0, 70, 0), Key("Menu/Sets"), kHeading.Sized(Theme::kButtonSize));
    panel.ListBtnImg = AddIcon(*panel.ListBtn, "Arrow", Around(kMiddleRight, {42, 0}, Vec2{36}), "chevron_down");
    // A scale of -1 in y mirrors the chevron, so the arrow starts out pointing up.
    panel.ListBtnImg->Self().SetLocalScale({1, -1, 1});

    // The list begins 96 below the top of the 84 high group, 12 under the toggle, and has no
    // height of its own. The layout and the content size on it make it as tall as its buttons.
    Object& list = AddPanel(sets, "SetsList", TopBand(0, 96)).Self();
    list.Add<LayoutGroup>();
    list.Add<AutoContentSize>();
    panel.SetsList = list;
    for (int index = 0; index < LoadoutSets::kMenuSets; ++index) {
        Button& button = AddBlankButton(list, "Set" + std::to_string(index), Sized(0, 96), Look::Ghost);
        button.Get<Image>()->edgeWidth = 0;
        AddHighlight(button, "Highlight");
        Label& name = AddLabel(button, "Text", Fill(24, 0, 16, 0), {}, kHeading.Sized(36));
        // A long name first shrinks, down to 36 * 0.4 = 14.4, and is cut with an ellipsis if that
        // is still too wide.
        name.format.smallestScale = 0.4f;
        name.format.ellipsis = true;
        // Buttons are appended in the order of the sets, so a button's index in the list is the
        // number of its set.
        panel.WeaponSetsBtn.push_back(button);
    }
}

// Slots from `kGear1` upwards count as gear, so the weapon slots must keep lower numbers. Gear has
// its picture between the two lines of text; a weapon has it to the right of them, from 270 on.
WeaponButton& AddSlot(Parent parent, int slot, Place place, const char* kind) {
    Button& button = AddBlankButton(parent, "Slot" + std::to_string(slot), place);
    const bool isGear = slot >= LoadoutSets::kGear1;
    auto& face = button.Self().Add<WeaponButton>();
    face.WeaponImg = AddPicture(button, "Picture", isGear ? Fill(20, 44, 20, 60) : Fill(270, 16, 60, 16));
    AddLabel(button, "Kind", TopBand(36, 10, 22), Key(kind), kNote);
    face.Name = AddLabel(button, "Text", BottomBand(52, 10, 22), {}, kHeading.Sized(isGear ? 36 : 46));
    AddIcon(button, "Swap", At(kTopRight, Vec2{16}, Vec2{32}), "swap", Theme::kAccent);
    return face;
}

void AddSlots(Object& screen, PreWarPanel& panel) {
    Image& board =
        AddPanel(screen, "Slots", At(kMiddleRight, {Theme::kMargin, -kBodyDrop}, {kSlotsWidth, kBodyHeight}));
    LayoutGroup& rows = AddColumn(board, "Rows", Fill(24));

    LayoutGroup& heading = AddRow(rows, "Heading", Sized(0, 88));
    panel.inputField = AddInputField(heading, "SetName", Flexible(), Key("Menu/SetName"));
    panel.inputField->maxLength = kLongestSetName;
    // The warning goes through the static `MainMenu::menu`, which is read when a letter is
    // refused, not while the screen is being built.
    panel.inputField->refused.Subscribe(&panel, [] { MainMenu::menu->ShowWarn(Texts::Get("Menu/UnshownLetter")); });
    AddIcon(*panel.inputField, "Edit", At(kMiddleRight, {20, 0}, Vec2{34}), "edit", Theme::kDimText);
    OnTap(AddButton(heading, "ResetSet", Sized(270, 0), Key("Battle/Reset"), Look::Plain, "restart"),
          [&panel] { panel.Reset2PreSet(); });

    using namespace LoadoutSets;
    // The slot constant is both the index in `weaponButtons` and the number in the button's name,
    // so the two must agree. The flexible shares 1.35, 1 and 1.3 split the height left under the
    // heading: the primary weapon gets 1.35 / 3.65, about 37 percent.
    panel.weaponButtons[kPrimary] = AddSlot(rows, kPrimary, Flexible(1.35f), "Battle/Primary");
    panel.weaponButtons[kSecondary] = AddSlot(rows, kSecondary, Flexible(), "Battle/Secondary");
    LayoutGroup& gear = AddRow(rows, "Gear", Flexible(1.3f));
    for (const int slot : {kGear1, kGear2, kGear3})
        panel.weaponButtons[slot] = AddSlot(gear, slot, Flexible(), "Battle/Gear");
}

} // namespace

// `scene.loadout` is set here and copied by the main screen's tap handlers, so this has to run
// before `AddMainScreen`. The presets are given to the panel before any of its widgets is made.
void AddLoadoutScreen(MenuScene& scene) {
    Object& screen = AddScreen(scene.screens, "LoadoutScreen");
    auto& panel = screen.Add<PreWarPanel>();
    panel.MyPreSet = LoadoutSets::AuthoredPresets();
    scene.loadout = panel;
    OnTap(AddHeader(screen, Key("Menu/Loadout")), [&screen, &menu = scene.menu] { ReturnToMain(screen, menu); });
    panel.CoinText = AddCoinButton(screen, scene.menu);
    AddSetList(screen, panel);
    AddSlots(screen, panel);
}

} // namespace Drevolt
