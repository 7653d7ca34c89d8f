// The languages that the game speaks.
#pragma once

#include <array>
#include <string_view>

namespace Drevolt {

enum class Language { English, Chinese, Japanese, Russian, Vietnamese };

inline constexpr std::array kLanguages = {Language::English, Language::Chinese, Language::Japanese, Language::Russian,
                                          Language::Vietnamese};

/// The two-letter code, which also names the language's folder in assets/languages/.
constexpr std::string_view CodeOf(Language language) {
    return std::array{"en", "zh", "ja", "ru", "vi"}[std::size_t(language)];
}

} // namespace Drevolt
