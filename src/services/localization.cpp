/*
 * Fills one key-to-text table per language, then sets labels and pictures by the language name
 * kept in the preferences. The controller stores that name at the first run and loads every table
 * in `OnCreate`. Labels reach it through `_Instance` without a check, so it must exist before the
 * first label starts. A label looks its key up in the table its language name selects, and looks
 * again when `languageChangeEvent` fires.
 */
#include "services/localization.h"

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"

namespace Drevolt {
namespace {

using Controller = GameLanguageController;

constexpr const char* kLanguageKey = "LanguageType";

// Ties a stored name to its file and, by member pointer, to its table, so that loading and lookup
// are plain loops over `kTongues`.
struct Tongue {
    const char* name; ///< as stored
    const char* address;
    Controller::Table Controller::*table;
};

/// In the order of `Language`.
constexpr std::array<Tongue, kLanguages.size()> kTongues{{
    {"English", Controller::addressLanguageEN, &Controller::LanguageEN},
    {"Chinese", Controller::addressLanguageCH, &Controller::LanguageCH},
    {"Japanese", Controller::addressLanguageJP, &Controller::LanguageJP},
    {"Russian", Controller::addressLanguageRussian, &Controller::LanguageRussian},
    {"Vietnamese", Controller::addressLanguageViet, &Controller::LanguageViet},
}};

} // namespace

void GameLanguageController::OnCreate() {
    _Instance = this;
    // A stored name wins over the device's language, so only the first run decides. The language
    // serves as an index into `kTongues`: 2 stores "Japanese".
    if (!Preferences::Has(kLanguageKey))
        Preferences::SetString(kLanguageKey, kTongues[std::size_t(Device::SystemLanguage())].name);
    // One `try` spans the loop: the first `AssetError` ends the loading, and the tables of later
    // rows stay empty.
    try {
        for (const Tongue& tongue : kTongues) {
            const std::string file = fmt::format("{}.json", tongue.address);
            this->*tongue.table = GetJsonData(Assets::Text(file), file);
        }
    } catch (const AssetError& error) {
        Log::Report(error.what());
    }
}

Controller::Table GameLanguageController::GetJsonData(std::string text, const std::string& source) {
    // JSON forbids a raw line feed inside a string. An escaped one is a backslash and an n, so it
    // survives this.
    std::erase(text, '\n');
    const Data texts = Data::Parse(text, source);
    if (!texts.IsRecord())
        texts.Fail("must be an object of key to text");
    Table table;
    for (const Data& member : texts.Items())
        table[member.Key()] = member.String();
    return table;
}

std::string GameLanguageController::StoredLanguage() { return Preferences::GetString(kLanguageKey, "English"); }

const Controller::Table& GameLanguageController::TableOf(std::string_view languageType) const {
    for (const Tongue& tongue : kTongues)
        if (tongue.name == languageType)
            return this->*tongue.table;
    return LanguageEN;
}

void Localization::OnStart() {
    Controller::_Instance->languageChangeEvent.Subscribe(this, [this] { SetText(); });
    languageType = Controller::StoredLanguage();
    SetText();
}

void Localization::SetText() {
    // Only the label's own key gets the dots: a text "Wait" under "Loading" shows as "Wait...".
    // The overload below adds none and leaves `Key` as it is.
    if (const auto found = Key.empty() ? std::nullopt : GetText(Key))
        text->SetText(Key == "Loading" ? *found + "..." : *found);
}

void Localization::SetText(std::string_view TextKey) {
    if (const auto found = GetText(TextKey))
        text->SetText(*found);
}

// An empty key gives an empty text, not nothing, so `SetText("")` clears the label.
std::optional<std::string> Localization::GetText(std::string_view TextKey) {
    if (TextKey.empty())
        return "";
    // Still empty when a text is asked for before `OnStart` has run.
    if (languageType.empty())
        languageType = Controller::StoredLanguage();
    const Controller::Table& table = Controller::_Instance->TableOf(languageType);
    if (const auto found = table.find(TextKey); found != table.end())
        return found->second;
    Log::Error(fmt::format("No text for \"{}\" in the table of {}", TextKey, languageType));
    return std::nullopt;
}

void LocalizationIMG::OnStart() {
    languageType = Controller::StoredLanguage();
    // The comparison is the index: 1 for Chinese, 0 for every other language.
    GetImage->sprite = GetSprites[languageType == "Chinese"];
}

} // namespace Drevolt
