/*
 * Takes the player's name from typing to storage: characters are checked one by one, the whole
 * text is filtered when editing ends, and confirming passes the result to the main menu and its
 * name button.
 */
#include "menus/names/name_setting.h"

#include "core/progress.h"
#include "engine/platform/preferences.h"
#include "menus/main_menu.h"
#include "menus/names/word_filter.h"

namespace Drevolt {
namespace {

constexpr int kLongestName = 12;

} // namespace

char32_t NameCharValidator::Validate(std::u32string& text, int& pos, char32_t ch) {
    // The length is tested before the insertion, so a text of 12 refuses the next character. A
    // refusal leaves text and pos untouched.
    if (ch < U' ' || ch > U'~' || std::ssize(text) >= kLongestName)
        return 0;
    text.insert(pos++, 1, ch);
    return ch;
}

void NameSetting::OnEnable() {
    const bool named = Preferences::Has(Progress::kPlayerName);
    Self().Child(0).SetActive(!named);
    Self().Child(1).SetActive(named);
    if (named)
        mP_InputField->SetText(Progress::PlayerName());
}

void NameSetting::OnStart() {
    mP_InputField->editEnded.Subscribe(this, [this](const std::string& text) { OnEndEdit(text); });
    button->clicked.Subscribe(this, [this] { Confirm(); });
}

// Filters what the field holds now and writes it back, so Confirm can read the filtered name from
// there.
void NameSetting::OnEndEdit(const std::string&) {
    mP_InputField->SetText(SensitiveWordsManager::Filter(mP_InputField->Text()));
}

void NameSetting::Confirm() {
    mP_InputField->EndEditing(); // so that what is stored has been filtered
    const std::string name = mP_InputField->Text();
    MainMenu::onNameEdit(name);
    MainMenu::menu->NameBtn->Self().Child(0).Get<Label>()->SetText(Label::Literal(name));
}

} // namespace Drevolt
