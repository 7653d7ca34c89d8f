// The custom set's editor: a tab for each slot, the weapons that fit it, and a preview.
#include "content/player/screens.h"
#include "engine/input/input.h"
#include "menus/loadout/weapon_custom_panel.h"

namespace Drevolt {
namespace {

using namespace Ui;
using WeaponType = WeaponCatalogues::WeaponType;

constexpr float kPadding = 24, kTabHeight = 150, kPreviewWidth = 560;

/// A weapon's picture over its name, framed by a hidden child called `frame`.
Button& AddWeaponTile(Parent parent, std::string name, Place place, Caption caption, const char* frame) {
    // The child names are a contract: the tabs and the weapon lists find "Image" by name to set
    // its sprite, and the tabs find their frame in the same way. Renaming a child here breaks
    // those lookups.
    Button& tile = AddBlankButton(parent, std::move(name), place);
    AddHighlight(tile, frame).Self().SetActive(false);
    AddPicture(tile, "Image", Fill(16, 12, 16, 44));
    AddLabel(tile, "Text", BottomBand(38, 6, 10), std::move(caption), kBody.Sized(28).Aligned(kMiddle));
    return tile;
}

void AddTabs(Parent panel, WeaponCustomPanel& editor) {
    LayoutGroup& row = AddRow(panel, "Tabs", TopBand(kTabHeight, kPadding, kPadding), 12);
    const auto tab = [&](const char* name, float width, const char* caption) -> Button& {
        Button& button = AddWeaponTile(row, name, Sized(width, 0), Key(caption), "Chosen");
        button.Get<Image>()->color = Theme::kControl;
        button.Self().Find("Image")->Get<Image>()->sprite = Sprite::Icon("empty_slot");
        // One frame is pushed for each tab, so the order of the calls below sets the indices: 0 is
        // primary, 1 is secondary, and 2 to 4 are the gear tabs.
        editor.LeftLighLight.push_back(button.Self().Find("Chosen"));
        return button;
    };
    editor.PrimaryWeaponBtn = tab("PrimaryTab", 395, "Battle/Primary");
    editor.SecondaryWeaponBtn = tab("SecondaryTab", 260, "Battle/Secondary");
    // The gear tabs take their width from the editor's own constant, and only they hand it a
    // LayoutElement below.
    editor.Gear1Btn = tab("Gear1Tab", WeaponCustomPanel::kGearTabWidth, "Battle/Gear");
    editor.Gear2Btn = tab("Gear2Tab", WeaponCustomPanel::kGearTabWidth, "Battle/Gear");
    editor.Gear3Btn = tab("Gear3Tab", WeaponCustomPanel::kGearTabWidth, "Battle/Gear");
    editor.Gear1LayoutElement = editor.Gear1Btn->Self().Add<LayoutElement>();
    editor.Gear2LayoutElement = editor.Gear2Btn->Self().Add<LayoutElement>();
    editor.Gear3LayoutElement = editor.Gear3Btn->Self().Add<LayoutElement>();
}

Object& AddWeaponList(Parent panel, WeaponCustomPanel& editor, std::string name, std::vector<WeaponType> types) {
    // The tabs end at 24 + 150 = 174 and the rule under them covers 189 to 191. The list starts at
    // 150 + 48 + 8 = 206, 15 below the rule.
    const Place place = Fill(kPadding, kTabHeight + 2 * kPadding + 8, kPadding - 12, kPadding);
    ScrollView& list = AddList(panel, std::move(name), place, LayoutGroup::Flow::Grid, 5);
    // Walks the whole catalogue for each list and keeps its order, so `instance` has to be filled
    // before the editor is built. AllWeapon grows across the calls: primaries first, then
    // secondaries, then both kinds of gear as the catalogue mixes them.
    for (const LoadoutSets::Entry& entry : WeaponCatalogues::instance->data) {
        if (std::ranges::count(types, entry->type) == 0)
            continue;
        Button& tile = AddWeaponTile(list.Content(), entry->name, Sized(0, 140), entry->name, "hightlightbg");
        tile.Self().Find("Image")->Get<Image>()->sprite = entry->image;
        AddIcon(tile, "Lock", At(kTopRight, {10, 10}, Vec2{30}), "lock", Theme::kAccent).shadowSize = 3;
        tile.Self().Add<InGameWeaponItem>();
        editor.AllWeapon.push_back(tile);
    }
    return list.Self();
}

void AddPreview(Parent screen, WeaponCustomPanel& editor) {
    Image& panel = AddDialog(screen, "Preview", RightBand(kPreviewWidth), {});
    // The dialog is made with an empty title, and its "Title" label becomes the place for the
    // weapon's name.
    editor.WeaponName = panel.Self().Find("Title")->Get<Label>();
    // The lower 290 belongs to the buttons: Done covers 24 to 138 and Trial 156 to 260, which
    // leaves 30 between Trial and the stage.
    Image& stage = AddCard(panel, "Stage", Fill(kPadding, kDialogHeader + 12, kPadding, 290));
    stage.color = Theme::kControl.Shaded(1.25f);
    editor.WeaponPreImgBig = AddPicture(stage, "Picture", Fill(20));
    editor.TrialBtn =
        AddButton(panel, "Trial", BottomBand(104, 156, kPadding), Key("Battle/Trial"), Look::Plain, "video");
    editor.SelectDoneBtn =
        AddButton(panel, "Done", BottomBand(114, kPadding, kPadding), Key("Battle/Done"), Look::Primary);
    // The back key presses Done, so leaving by that key takes the same path as a tap on the
    // button.
    editor.SelectDoneBtn->shortcut = Input::kBackKey;
}

} // namespace

// The editor starts hidden and is returned for the caller to connect. Its title stands 112 above
// `place`, so the caller has to leave room there.
WeaponCustomPanel& AddCustomSetEditor(Parent parent, Place place) {
    Object& screen = AddGroup(parent, "CustomSetEditor", place);
    screen.SetActive(false);
    auto& editor = screen.Add<WeaponCustomPanel>();
    AddLabel(screen, "Title", At(kTopLeft, {4, -112}, {520, 92}), Key("Battle/CustomSet"), kTitle);
    // The right inset is the preview's 560 plus 24, so a gap of 24 stays between the two panels.
    Image& panel = AddPanel(screen, "Weapons", Fill(0, 0, kPreviewWidth + kPadding, 0));
    AddTabs(panel, editor);
    AddBox(panel, "Rule", TopBand(2, kTabHeight + kPadding + 15, kPadding), Theme::kEdge);
    editor.PrimaryWeaponPanel = AddWeaponList(panel, editor, "Primaries", {WeaponType::Primary});
    editor.SecondaryWeaponPanel = AddWeaponList(panel, editor, "Secondaries", {WeaponType::Secondary});
    // Large gear shares this list, as there is no tab of its own for it.
    editor.GearPanel = AddWeaponList(panel, editor, "Gear", {WeaponType::Gear, WeaponType::LargeGear});
    AddPreview(screen, editor);
    return editor;
}

} // namespace Drevolt
