// The game's typeface, and the one that stands in for the characters it lacks. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace Drevolt {

struct Glyph {
    std::uint16_t index = 0;
    std::uint8_t face = 0;
    bool thickened = false; ///< bold is wanted of a face that has none
    float advance = 0;      ///< in font sizes
};

/// One picture of a glyph. Lengths are whole steps, so that near sizes share pictures.
struct GlyphRequest {
    static constexpr int kStepsPerPixel = 4;

    Glyph glyph;
    std::uint16_t size = 0;
    std::uint8_t shift = 0;  ///< to the right, within a pixel
    std::uint8_t spread = 0; ///< of the shape on every side, for an outline

    std::uint64_t Key() const;
};

struct GlyphPicture {
    Texture picture; ///< white, with the shape in its alpha
    Int2 corner;     ///< its bottom left, from the pen position
};

namespace Fonts {

/// These throw `AssetError` when a font is not installed.
Glyph Find(char32_t ch, bool bold);
bool HasGlyph(char32_t ch);
/// Whether text from outside, such as a name, may have `ch` after `before` (0 at its start): some face draws it, it
/// is no control or format character, and a combining mark sits on a letter or on the marks over one.
bool Shows(char32_t before, char32_t ch);
/// The text without what `Shows` refuses: for a name that was stored, or that came from elsewhere.
std::string Showable(std::string_view text);
GlyphPicture Rasterise(const GlyphRequest& request);

} // namespace Fonts
} // namespace Drevolt
