/*
 * Checks the language tables against each other and against their source files, then the choice of
 * language at start and the filling of tokens. English is the yardstick: the other tables must
 * have its keys and, key by key, its tokens.
 */
#include "engine/platform/texts.h"

#include <set>

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/platform/device.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using TextsTest = WorldTest;

// Tokens keep the opening brace and lose the closing one: "{a} of {b}, {a}" gives "{a" and "{b".
// Being a set, it ignores order and repeats, which translations may change.
std::set<std::string> TokensIn(const std::string& text) {
    std::set<std::string> tokens;
    for (auto open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1))
        tokens.insert(text.substr(open, text.find('}', open) - open));
    return tokens;
}

TEST_F(TextsTest, EveryLanguageHasTheSameKeysAndTokens) {
    const Texts::Table& english = Texts::TableOf(Language::English);
    for (Language language : kLanguages) {
        SCOPED_TRACE(CodeOf(language));
        const Texts::Table& table = Texts::TableOf(language);
        for (const auto& [key, text] : english)
            EXPECT_TRUE(table.contains(key)) << "lacks " << key;
        for (const auto& [key, text] : table) {
            // Stops here on a missing key, because at() below would throw.
            ASSERT_TRUE(english.contains(key)) << "English lacks " << key;
            EXPECT_EQ(TokensIn(text), TokensIn(english.at(key))) << key;
        }
        // The table holds one text per key, so if two files give a key different texts, at least
        // one of them fails to match.
        for (const std::string& name : Assets::List(fmt::format("languages/{}", CodeOf(language)), ".json"))
            for (const Data file = Assets::Json(name); const Data& text : file.Items())
                EXPECT_EQ(text.String(), table.at(text.Key()))
                    << text.Key() << " is in " << name << " and another file";
    }
}

TEST_F(TextsTest, StartsInTheSystemsLanguage) {
    for (auto [system, text] : {std::pair{"zh_TW.UTF-8", "加载中"}, {"ru", "Загрузка"}, {"pt", "Loading"}}) {
        config.systemLanguage = system;
        Restart();
        EXPECT_EQ(Texts::Get("Menu/Loading"), text);
    }
    EXPECT_EQ(Texts::Get("No such key"), "No such key");
    EXPECT_EQ(TakeErrors(), 1);
}

TEST_F(TextsTest, FillsTokensOnceAndTellsListenersOfChanges) {
    std::vector<std::string> shown;
    Texts::Changed().Subscribe(&Object::Create("Label"), [&] {
        // A filled-in value is not filled again, so {name} ends as "{count}" while the real
        // {count} becomes 3; an unknown token and a lone brace stay as they are.
        shown.push_back(Texts::Fill("{name}: {count} {unset} {", {{"name", "{count}"}}) + Texts::Get("Menu/Loading"));
    });
    Texts::SetToken("count", "3");
    Texts::SetLanguage(Language::Vietnamese);
    EXPECT_THAT(shown, testing::ElementsAre("{count}: 3 {unset} {Loading", "{count}: 3 {unset} {Đang tải"));
}

} // namespace
} // namespace Drevolt
