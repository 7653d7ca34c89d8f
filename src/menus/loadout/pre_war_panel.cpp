/*
 * Keeps the menu's copies of the stored sets in step with the screen. LoadSets reads them all and
 * ends in PredefinedSets, which a tap on a set button also calls; it refreshes highlights, names
 * and slots, then emits setShown. A rename or a reset writes to the preferences or the stored set
 * first and refreshes the display afterwards.
 */
#include "menus/loadout/pre_war_panel.h"

#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "engine/ui/text/fonts.h"
#include "menus/names/word_filter.h"
#include "menus/screen_events.h"

namespace Drevolt {
namespace {

using namespace LoadoutSets;

constexpr Color kUnselectedText = Color::Hex(0x76A0B8);

std::string StoredName(int index) { return Fonts::Showable(Preferences::GetString(NameKey(index))); }
Label& TextOf(const Button& button) { return *button.Self().Find("Text")->Get<Label>(); }

void Highlight(const Refs<Button>& buttons, int chosen) {
    for (int i = 0; i < std::ssize(buttons); ++i)
        buttons[i]->Self().Find("Highlight")->SetActive(i == chosen);
}

} // namespace

void PreWarPanel::OnEnable() { ScreenEvents::ReportWithAd(&SendToAndroid::ShopScene); }

void PreWarPanel::OnStart() {
    FollowCoins();
    for (int index = 0; index < kMenuSets; ++index)
        WeaponSetsBtn.at(index)->clicked.Subscribe(this, [this, index] { PredefinedSets(index); });
    inputField->editEnded.Subscribe(this, [this](const std::string& text) { OnSetsNameEndEdit(text); });
    ListBtn->clicked.Subscribe(this, [this] { OnListBtnClick(); });
    LoadSets();
}

void PreWarPanel::LoadSets() {
    for (int index = 0; index < kMenuSets; ++index)
        loadoutSets[index] = Load(index);
    LabelSetButtons();
    // The index survives a reload, so a reset leaves the same set selected.
    PredefinedSets(curSetsIndex);
}

void PreWarPanel::PredefinedSets(int index) {
    curSetsIndex = index;
    Highlight(WeaponSetsBtn, index);
    Highlight(SkinPanelWeaponSetsBtn, index);
    for (int i = 0; i < std::ssize(WeaponSetsBtn); ++i)
        TextOf(*WeaponSetsBtn[i]).color = i == index ? kWhite : kUnselectedText;
    inputField->SetText(StoredName(index));
    skinPanelSetsName->SetText(Label::Literal(StoredName(index)));
    ShowSlots();
    // Emitted after ShowSlots because MakeRoomForLargeGear works on this same set there; listeners
    // thus receive it as the slot buttons show it.
    setShown.Emit(loadoutSets[index]);
}

void PreWarPanel::ShowSlots() {
    Set& set = loadoutSets.at(curSetsIndex);
    const int crowdedOut = MakeRoomForLargeGear(set, curSetsIndex);
    for (int slot = 0; slot < kSlots; ++slot) {
        const Entry& entry = set.Pocket(slot);
        WeaponButton& button = *weaponButtons[slot];
        // Only the slot crowded out by large gear loses its button. An empty slot keeps one,
        // labelled as none and without a picture.
        button.Self().SetActive(slot != crowdedOut);
        button.Name->SetText(entry ? entry->name : Texts::Get("Menu/None"));
        button.WeaponImg->sprite = entry ? entry->image : Sprite();
        button.WeaponImg->SetEnabled(entry != nullptr);
    }
}

void PreWarPanel::LabelSetButtons() {
    for (int i = 0; i < std::ssize(WeaponSetsBtn); ++i)
        TextOf(*WeaponSetsBtn[i]).SetText(Label::Literal(StoredName(i)));
}

void PreWarPanel::Reset2PreSet() {
    // MyPreSet must have an entry for the chosen index, since at() throws otherwise.
    WritePreset(curSetsIndex, MyPreSet.at(curSetsIndex));
    LoadSets();
}

void PreWarPanel::OnSetsNameEndEdit(const std::string& text) {
    const std::string name = SensitiveWordsManager::Filter(text);
    Preferences::SetString(NameKey(curSetsIndex), name);
    // The filter may have changed the text, so the field gets back what was really stored.
    inputField->SetText(name);
    LabelSetButtons();
}

void PreWarPanel::OnListBtnClick() {
    const bool opens = !SetsList->IsActiveSelf();
    SetsList->SetActive(opens);
    // A y scale of -1 turns the picture upside down while the list is open.
    ListBtnImg->Self().SetLocalScale({1, opens ? -1 : 1, 1});
}

} // namespace Drevolt
