// Texts by key, in the player's language. A language is all the files of assets/languages/<code>/, each a JSON object
// of key to text. A text may hold tokens: "Trials left: {trialsCount}".
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/language.h"
#include "engine/scene/signal.h"

namespace Drevolt::Texts {

using Table = std::map<std::string, std::string, std::less<>>;
using Tokens = std::initializer_list<std::pair<std::string_view, std::string>>;

/// The text with its tokens filled in, from `tokens` first and then from `SetToken`. A missing key is logged as an
/// error and shown as it is.
std::string Get(std::string_view key, Tokens tokens = {});
bool Has(std::string_view key);
/// Fills the tokens of any text, in one pass: a value that looks like a token (a typed name) stays as it is.
std::string Fill(std::string_view text, Tokens tokens = {});

/// Gives a token its value in every text from now on, and raises `Changed`.
void SetToken(std::string_view name, std::string value);

/// The system's language until it is set.
Language CurrentLanguage();
void SetLanguage(Language language);
/// Raised when the language or a token has changed, so that what is on show can be looked up again.
Signal<>& Changed();

/// A whole language, with tokens left as written. Read once for each run of the program.
const Table& TableOf(Language language);

} // namespace Drevolt::Texts
