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
/// Control characters, and the marks that turn the direction of the text around it, such as U+202E.
bool IsControlOrDirection(char32_t ch);
/// Without those: for a name that was stored, or that came from elsewhere.
std::string WithoutControls(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text); ///< which must be well formed

} // namespace Drevolt
