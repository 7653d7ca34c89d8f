/*
 * Encodes pictures as an animated GIF in memory through giflib. Each frame gets a palette of its
 * own commonest colours, and each pixel becomes the index of the nearest one. The library hands
 * its output to Append, which adds it to the string. A failed call ends the writing and becomes an
 * exception once the encoder is closed.
 */
#include "bake/gif_writer.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <gif_lib.h>

namespace Drevolt {
namespace {

constexpr int kPaletteBits = 8, kPaletteSize = 1 << kPaletteBits;
constexpr int kShadeStep = 12; ///< colours nearer than this count as one

std::vector<GifColorType> CommonestColors(const Texture& picture) {
    struct Shade {
        Int3 sum{0};
        int count = 0;
    };
    std::map<std::tuple<int, int, int>, Shade> shades;
    for (const PackedColor pixel : picture.pixels) {
        // Integer division puts 24 to 35 into bin 2, so channel values 25 and 35 fall together,
        // and the mean of the pixels then stands for the whole bin.
        Shade& shade = shades[{pixel.r / kShadeStep, pixel.g / kShadeStep, pixel.b / kShadeStep}];
        shade.sum += Int3(pixel.r, pixel.g, pixel.b);
        ++shade.count;
    }
    std::multimap<int, Int3, std::greater<>> byCount;
    for (const auto& [key, shade] : shades)
        byCount.emplace(shade.count, shade.sum / shade.count);
    std::vector<GifColorType> palette;
    for (const auto& [count, mean] : byCount)
        palette.push_back({GifByteType(mean.r), GifByteType(mean.g), GifByteType(mean.b)});
    // Cuts off the rarest shades past 256, or pads a short list with black.
    palette.resize(kPaletteSize);
    return palette;
}

GifPixelType Nearest(const std::vector<GifColorType>& palette, PackedColor pixel) {
    const auto distance = [pixel](GifColorType color) {
        return std::abs(color.Red - pixel.r) + std::abs(color.Green - pixel.g) + std::abs(color.Blue - pixel.b);
    };
    // A tie goes to the commoner colour, which comes first in the palette.
    return GifPixelType(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

bool WriteFrame(GifFileType* file, const GifFrame& frame) {
    const Texture& picture = *frame.picture;
    // GIF delays are whole hundredths of a second, so 0.125 seconds becomes 12.
    const GraphicsControlBlock control{DISPOSE_DO_NOT, false, int(frame.seconds * 100), NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const int extensionSize = int(EGifGCBToExtension(&control, extension));

    std::vector<GifColorType> palette = CommonestColors(picture);
    std::vector<GifPixelType> indices;
    // Rows are taken from the last to the first, because a GIF starts at the top and row 0 of the
    // texture is the bottom one.
    for (int y = picture.size.y - 1; y >= 0; --y)
        for (int x = 0; x < picture.size.x; ++x)
            indices.push_back(Nearest(palette, picture.At(x, y)));

    const ColorMapObject colors{kPaletteSize, kPaletteBits, false, palette.data()};
    return EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, extensionSize, extension) &&
           EGifPutImageDesc(file, 0, 0, picture.size.x, picture.size.y, false, &colors) &&
           EGifPutLine(file, indices.data(), int(indices.size()));
}

int Append(GifFileType* file, const GifByteType* bytes, int count) {
    static_cast<std::string*>(file->UserData)->append(bytes, bytes + count);
    // Returning less than count would tell giflib that the write failed.
    return count;
}

} // namespace

std::string EncodeGif(const std::vector<GifFrame>& frames) {
    const Int2 size = frames.at(0).picture->size;
    std::string bytes;
    GifFileType* file = EGifOpen(&bytes, Append, nullptr);
    if (!file)
        throw std::runtime_error("Cannot begin a GIF");
    // Must come before the screen descriptor, which writes the header. The frame delays need
    // version 89a.
    EGifSetGifVersion(file, true);
    const bool written = EGifPutScreenDesc(file, size.x, size.y, kPaletteBits, 0, nullptr) &&
                         std::ranges::all_of(frames, [file](const GifFrame& frame) { return WriteFrame(file, frame); });
    // Closes before it tests `written`, so that the encoder is closed after a failed frame too.
    if (!EGifCloseFile(file, nullptr) || !written)
        throw std::runtime_error("Cannot write a GIF");
    return bytes;
}

} // namespace Drevolt
