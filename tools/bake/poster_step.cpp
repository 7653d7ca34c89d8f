/*
 * Paints a title, a band and a frame over the baked previews, and writes one still poster and one
 * animated tour. PosterOf makes the picture that both share; TourOfTheMaps adds the pips to its
 * own copy for each map. The previews must exist by then, so this step runs after the map steps.
 */
#include "bake/poster_step.h"

#include "bake/gif_writer.h"
#include "content/maps/maps.h"
#include "content/ui/theme.h"
#include "engine/scene/world.h"
#include "engine/ui/text/fonts.h"

namespace Drevolt {
namespace {

// Lengths are pixels of a preview.
constexpr int kBorder = 5, kBandHeight = 92, kInset = 26, kTitleSize = 64;
constexpr Int2 kPip{30, 10};
constexpr int kPipStep = 40;
constexpr float kSlideTime = 1.5f; ///< s
constexpr const char* kStillMap = "coast";

// The colour's own alpha is ignored; opacity alone sets the mix. A channel at 0 blended towards 1
// with opacity 0.25 ends at 0.25.
void Blend(PackedColor& pixel, Color color, float opacity) {
    pixel = Pack(Lerp(Color{pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f}, color.WithAlpha(1), opacity));
}

// Nothing is clipped here, so the box must lie inside the poster.
void PaintBox(Texture& poster, Int2 corner, Int2 size, Color color, float opacity = 1) {
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            Blend(poster.At(corner.x + x, corner.y + y), color, opacity);
}

void PaintTitle(Texture& poster, std::string_view title) {
    Int2 pen{kInset, kInset};
    for (const char letter : title) {
        const Glyph glyph = Fonts::Find(letter, true);
        const auto [shape, corner] = Fonts::Rasterise({glyph, kTitleSize * GlyphRequest::kStepsPerPixel});
        for (int y = 0; y < shape.size.y; ++y)
            for (int x = 0; x < shape.size.x; ++x)
                Blend(poster.At(pen.x + corner.x + x, pen.y + corner.y + y), Theme::kAccent, shape.At(x, y).a / 255.0f);
        // The advance is cut to whole pixels for each letter: 0.6 of 64 is 38.4, and the pen moves
        // 38.
        pen.x += int(glyph.advance * kTitleSize);
    }
}

std::shared_ptr<Texture> PosterOf(const std::string& map) {
    const Sprite preview = MapPreview(map);
    if (!preview)
        throw std::runtime_error("There is no preview of " + map);
    const Int2 size = preview.texture->size;
    auto poster = std::make_shared<Texture>(size);
    // The pixels are copied, so painting leaves the preview itself as it was.
    poster->pixels = preview.texture->pixels;
    PaintBox(*poster, {}, {size.x, kBandHeight}, Theme::kWell, 0.9f);
    PaintTitle(*poster, "DREVOLT");
    // Pass 0 paints the top and left edges, pass 1 the bottom and right. On a 640 x 360 preview
    // the second pass starts at y 355 and x 635. The frame comes after the band, so it covers the
    // band's ends.
    for (const int far : {0, 1}) {
        PaintBox(*poster, {0, far * (size.y - kBorder)}, {size.x, kBorder}, Theme::kAccent);
        PaintBox(*poster, {far * (size.x - kBorder), 0}, {kBorder, size.y}, Theme::kAccent);
    }
    return poster;
}

/// One slide for each map, with a row of pips that counts them.
std::vector<GifFrame> TourOfTheMaps() {
    const int count = int(kMapNames.size());
    std::vector<GifFrame> slides;
    for (int slide = 0; slide < count; ++slide) {
        const auto poster = PosterOf(kMapNames[slide]);
        // The row is aligned to the right and centred in the band. On a preview 640 wide the last
        // pip starts at 640 - 26 - 40 = 574, and each has its top at (92 - 10) / 2 = 41.
        for (int pip = 0; pip < count; ++pip)
            PaintBox(*poster, {poster->size.x - kInset - (count - pip) * kPipStep, (kBandHeight - kPip.y) / 2}, kPip,
                     Theme::kText, pip == slide ? 1 : 0.25f);
        slides.push_back({poster, kSlideTime});
    }
    return slides;
}

void BakePosters(const std::filesystem::path& folder) {
    const World world({});
    WriteBakedFile(folder / "poster.png", EncodePng(*PosterOf(kStillMap)));
    WriteBakedFile(folder / "tour.gif", EncodeGif(TourOfTheMaps()));
}

} // namespace

BakeStep PosterStep(const std::vector<BakeStep>& mapSteps) {
    BakeStep step{
        "server", {"tools/bake/poster_step.cpp", "tools/bake/gif_writer.cpp", "src/content/ui/theme.h"}, BakePosters};
    // The posters are made from the previews, so whatever changes a map must count as a change
    // here too. Inputs that the maps share are listed once for each map.
    for (const BakeStep& map : mapSteps)
        step.inputs.insert(step.inputs.end(), map.inputs.begin(), map.inputs.end());
    return step;
}

} // namespace Drevolt
