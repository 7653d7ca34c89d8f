// Labels and pictures that follow the language chosen at the first run. Texts that code asks for by key are `Texts`.
#pragma once

#include <map>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Drevolt {

class GameLanguageController : public Component {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using LanguageChangeHandler = Signal<>;

    // Below assets/, without ".json".
    static constexpr const char* addressLanguageEN = "data/LanguageEN";
    static constexpr const char* addressLanguageCH = "data/LanguageCH";
    static constexpr const char* addressLanguageJP = "data/LanguageJP";
    static constexpr const char* addressLanguageRussian = "data/LanguagRussian";
    static constexpr const char* addressLanguageViet = "data/LanguagViet";

    static inline Ref<GameLanguageController> _Instance; ///< the one instance NOLINT(bugprone-reserved-identifier)

    LanguageChangeHandler languageChangeEvent;
    Table LanguageEN, LanguageCH, LanguageJP, LanguageRussian, LanguageViet;

    static std::string StoredLanguage();
    /// English for a language that the game does not speak.
    const Table& TableOf(std::string_view languageType) const;
    /// Line feeds are dropped first, so a text may be broken over lines. Throws `AssetError`.
    static Table GetJsonData(std::string text, const std::string& source);

private:
    void OnCreate() override;
};

/// Shows the text of its key on its object's label.
class Localization : public Component {
public:
    std::string Key; ///< empty leaves the label alone
    Ref<Label> text;
    std::string languageType;

    void SetText();
    void SetText(std::string_view TextKey);
    /// Nothing, and an error in the log, when the table lacks the key.
    std::optional<std::string> GetText(std::string_view TextKey);

private:
    void OnCreate() override { text = Get<Label>(); }
    void OnStart() override;
};

/// Every label understands tags, so this binder has nothing to add.
class LocalizationRichText : public Localization {};

class LocalizationIMG : public Component {
public:
    std::string languageType;
    Ref<Image> GetImage;
    std::array<Sprite, 2> GetSprites; ///< the second is for Chinese

private:
    void OnCreate() override { GetImage = Get<Image>(); }
    void OnStart() override;
};

} // namespace Drevolt
