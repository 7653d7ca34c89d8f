/*
 * Finds glyphs for characters and draws them as pictures, using FreeType for the faces and
 * Fontconfig to locate their files. Find tries the main face in the wanted weight, then the
 * fallback. Rasterise takes the resulting glyph with a size, shift and spread counted in steps.
 * The faces are shared and Rasterise changes their size and glyph slot, so calls must not overlap.
 */
#include "engine/ui/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/data/data.h"
#include "engine/ui/text/rich_text.h"

namespace Drevolt {
namespace {

enum FaceIndex : std::uint8_t { kRegular, kBold, kFallback };
constexpr int kFixedPerStep = 64 / GlyphRequest::kStepsPerPixel; ///< FreeType counts 64ths of a pixel
// What the fallback face's thin strokes gain, in font sizes, to sit beside the main face.
constexpr float kFallbackWeight = 0.012f;
constexpr float kFallbackBoldWeight = 0.032f;

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

std::string PatternText(const Pattern& pattern, const char* field) {
    FcChar8* text = nullptr;
    const bool found = pattern && FcPatternGetString(pattern.get(), field, 0, &text) == FcResultMatch;
    // The text belongs to the pattern, so it is copied out here before the pattern is freed.
    return found ? reinterpret_cast<const char*>(text) : "";
}

/// Fontconfig always answers with some font, so the family is checked.
std::string FontFile(const std::string& family, const std::string& weight) {
    const std::string query = family + ":" + weight;
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())), FcPatternDestroy);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    return PatternText(match, FC_FAMILY).starts_with(family) ? PatternText(match, FC_FILE) : "";
}

class Faces {
public:
    Faces() {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            throw AssetError("FreeType could not be started");
        // Ownership is taken before the faces are opened, so that if one is missing the exception
        // still frees the library and the faces already open.
        library_.reset(library);
        faces_ = {Open("Roboto Condensed", "medium"), Open("Roboto Condensed", "bold"),
                  Open("Droid Sans Fallback", "regular")};
    }

    FT_Face operator[](int index) const { return faces_[index]; }

private:
    FT_Face Open(const std::string& family, const std::string& weight) const {
        FT_Face face = nullptr;
        if (FT_New_Face(library_.get(), FontFile(family, weight).c_str(), 0, &face) != 0)
            throw AssetError("the font \"" + family + "\" is not installed");
        return face;
    }

    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_{nullptr, FT_Done_FreeType};
    std::array<FT_Face, 3> faces_{}; ///< the library frees them
};

FT_Face Face(int index) {
    // Loaded on first use. If loading throws, the next call tries again.
    static const Faces faces;
    return faces[index];
}

/// Grows an outline on every side.
void Spread(FT_Outline& outline, FT_Pos distance) {
    // FreeType's emboldening adds the whole growth to the right and upwards. Moving back by half
    // of it leaves `distance` on every side.
    FT_Outline_Embolden(&outline, 2 * distance);
    FT_Outline_Translate(&outline, -distance, -distance);
}

} // namespace

std::uint64_t GlyphRequest::Key() const {
    using Bits = std::uint64_t;
    // The fields fill separate bit ranges as wide as their types, so different requests cannot
    // share a key. The advance is left out because it does not affect the picture.
    return Bits(glyph.index) | Bits(size) << 16 | Bits(shift) << 32 | Bits(spread) << 40 | Bits(glyph.face) << 48 |
           Bits(glyph.thickened) << 56;
}

Glyph Fonts::Find(char32_t ch, bool bold) {
    Glyph glyph{.face = bold ? kBold : kRegular};
    glyph.index = FT_Get_Char_Index(Face(glyph.face), ch);
    // If the fallback lacks the character too, index 0 of the main face stays, which is how
    // HasGlyph tells that nothing draws it.
    if (const FT_UInt standIn = glyph.index == 0 ? FT_Get_Char_Index(Face(kFallback), ch) : 0)
        glyph = {std::uint16_t(standIn), kFallback, bold};
    FT_Fixed advance = 0;
    // Unscaled advances are in font units: 1024 in a face with 2048 units per em becomes 0.5 font
    // sizes.
    FT_Get_Advance(Face(glyph.face), glyph.index, FT_LOAD_NO_SCALE, &advance);
    glyph.advance = float(advance) / Face(glyph.face)->units_per_EM;
    return glyph;
}

bool Fonts::HasGlyph(char32_t ch) { return Find(ch, false).index != 0 && Find(ch, true).index != 0; }

bool Fonts::Shows(char32_t before, char32_t ch) {
    if (IsControlOrFormat(ch) || (IsCombiningMark(ch) && !TakesAMark(before)))
        return false;
    return HasGlyph(ch);
}

std::string Fonts::Showable(std::string_view text) {
    std::u32string kept;
    for (const char32_t ch : FromUtf8(text))
        if (Shows(kept.empty() ? 0 : kept.back(), ch))
            kept += ch;
    return ToUtf8(kept);
}

GlyphPicture Fonts::Rasterise(const GlyphRequest& request) {
    FT_Face face = Face(request.glyph.face);
    // A step is 16 of FreeType's units, so 80 steps are 20 pixels, or 1280.
    const FT_Pos size = request.size * kFixedPerStep;
    FT_Size_RequestRec scale{.type = FT_SIZE_REQUEST_TYPE_NOMINAL, .height = size};
    // Spread needs an outline, so embedded bitmaps are refused. Without hinting the shape is not
    // snapped to the pixel grid, which would undo the fine steps of size and shift.
    if (FT_Request_Size(face, &scale) != 0 ||
        FT_Load_Glyph(face, request.glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return {};

    FT_GlyphSlot slot = face->glyph;
    const float weight = request.glyph.thickened ? kFallbackBoldWeight : kFallbackWeight;
    // Halved because Spread adds it on both sides: at size 1280 the plain weight gives 7 units,
    // about a ninth of a pixel, on each.
    const FT_Pos gain = request.glyph.face == kFallback ? FT_Pos(size * weight / 2) : 0;
    Spread(slot->outline, gain + request.spread * kFixedPerStep);
    FT_Outline_Translate(&slot->outline, request.shift * kFixedPerStep, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    const Int2 pixels(bitmap.width, bitmap.rows);
    // FreeType gives the top edge above the baseline; taking off the height gives the bottom one.
    // A top of 14 with 18 rows puts the corner at -4.
    GlyphPicture glyph{Texture(pixels), {slot->bitmap_left, slot->bitmap_top - pixels.y}};
    for (int y = 0; y < pixels.y; ++y)
        for (int x = 0; x < pixels.x; ++x)
            glyph.picture.At(x, pixels.y - 1 - y) = {255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]};
    return glyph;
}

} // namespace Drevolt
