// Turns text with tags into characters that each carry their style.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace Drevolt {

struct VectorIcon;

struct StyledChar {
    char32_t ch = 0;
    const VectorIcon* icon = nullptr; ///< shown in place of the character
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
};

inline constexpr std::string_view kLessThanTag = "<lt>"; ///< a '<' that opens no tag
std::vector<StyledChar> ParseRichText(std::string_view text);

std::u32string FromUtf8(std::string_view text); ///< malformed bytes become U+FFFD
/// Control characters, line and paragraph separators, and the invisible characters that shape the text around them:
/// the marks that turn its direction (U+202E), zero-width spaces and joiners, the soft hyphen and the byte order mark.
bool IsControlOrFormat(char32_t ch);
/// Accents and other marks that are drawn over or under the character before them.
bool IsCombiningMark(char32_t ch);
/// A letter, or a mark already over one, as opposed to a space, a figure, punctuation, a symbol or a picture.
bool TakesAMark(char32_t ch);
std::string ToUtf8(std::u32string_view text);
/// The same text when it is valid UTF-8, which is quick to tell for a long one; otherwise with each malformed byte as
/// U+FFFD.
std::string Utf8Repaired(std::string text);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text); ///< which must be well formed

} // namespace Drevolt
