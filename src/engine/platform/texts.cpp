/*
 * Looks texts up in the current language and fills in their tokens. `Get` finds the text in the
 * table from `TableOf`, which reads a language's files when it is first asked for, and `Fill`
 * replaces the tokens through `ValueOf`. The language and the lasting tokens live in a service,
 * and a change to them raises `Changed`.
 */
#include "engine/platform/texts.h"

#include <optional>

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"

namespace Drevolt::Texts {
namespace {

struct TextService : Service {
    Language language = Device::SystemLanguage();
    Table tokens;
    Signal<> changed;
};

TextService& State() { return GetService<TextService>(); }

Table ReadTable(Language language) {
    Table table;
    for (const std::string& file : Assets::List(fmt::format("languages/{}", CodeOf(language)), ".json")) {
        const Data texts = Assets::Json(file);
        if (!texts.IsRecord())
            texts.Fail("must be an object of key to text");
        // A key found in several files of a language keeps the text read last.
        for (const Data& text : texts.Items())
            table[text.Key()] = text.String();
    }
    return table;
}

// Points into the caller's tokens or the service's map, so the result is to be used before either
// changes. Null means that the token is unknown.
const std::string* ValueOf(std::string_view token, Tokens given) {
    for (const auto& [name, value] : given)
        if (name == token)
            return &value;
    const auto found = State().tokens.find(token);
    return found == State().tokens.end() ? nullptr : &found->second;
}

} // namespace

std::string Fill(std::string_view text, Tokens tokens) {
    std::string filled;
    while (true) {
        // With no opening brace left, `open` is npos, the second search fails too, and the rest is
        // copied. For "Trials left: {n}!" with n as "3", `open` is 13 and `close` 15: 13
        // characters and "3" are appended, 16 are dropped, and "!" is left for the next round.
        const std::size_t open = text.find('{');
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos)
            return filled.append(text);
        if (const std::string* value = ValueOf(text.substr(open + 1, close - open - 1), tokens))
            filled.append(text.substr(0, open)).append(*value);
        else
            filled.append(text.substr(0, close + 1));
        text.remove_prefix(close + 1);
    }
}

std::string Get(std::string_view key, Tokens tokens) {
    const Table& table = TableOf(CurrentLanguage());
    if (const auto found = table.find(key); found != table.end())
        return Fill(found->second, tokens);
    Log::Error(fmt::format("No text for \"{}\" in languages/{}", key, CodeOf(CurrentLanguage())));
    return std::string(key);
}

bool Has(std::string_view key) { return TableOf(CurrentLanguage()).contains(key); }

void SetToken(std::string_view name, std::string value) {
    State().tokens[std::string(name)] = std::move(value);
    Changed().Emit();
}

Language CurrentLanguage() { return State().language; }

// Stores the language before raising the signal, so listeners already look up the new one. Setting
// the same language again raises nothing, unlike `SetToken`.
void SetLanguage(Language language) {
    if (std::exchange(State().language, language) != language)
        Changed().Emit();
}

Signal<>& Changed() { return State().changed; }

// Tables are never dropped, so the references stay valid. If reading throws, the slot stays empty
// and the next call tries again.
const Table& TableOf(Language language) {
    static std::array<std::optional<Table>, kLanguages.size()> tables;
    std::optional<Table>& table = tables[std::size_t(language)];
    if (!table)
        table = ReadTable(language);
    return *table;
}

} // namespace Drevolt::Texts
