/*
 * Sends small two-coloured pictures through the decoders, then damaged and oversized bytes that
 * must be refused. JPEG input is made here with libjpeg, PNG input with EncodePng, and the GIF is
 * a literal. Row 0 of a texture is the bottom one, so a picture decoded upside down shows as
 * swapped colours.
 */
#include "engine/render/image_file.h"

#include <cstdio>

#include <gmock/gmock.h>
#include <jpeglib.h>

namespace Drevolt {
namespace {

using namespace std::string_literals;

constexpr PackedColor kRed{255, 0, 0}, kBlue{0, 0, 255};

/// 1 x 2: a red frame of 0.2 s, then a blue pixel over its top row.
const std::string kGif = "GIF89a\1\0\2\0\x80\0\0\xff\0\0\0\0\xff"
                         "\x21\xf9\4\4\x14\0\0\0\x2c\0\0\0\0\1\0\2\0\0\2\2\x04\x0a\0"
                         "\x2c\0\0\0\0\1\0\1\0\0\2\2\x4c\1\0;"s;

Texture BlueOverRed(Int2 size) {
    Texture picture(size, kBlue);
    // The first half of the pixels is the lower half of the picture: for 16 x 32, rows 0 to 15
    // turn red.
    std::fill_n(picture.pixels.begin(), picture.pixels.size() / 2, kRed);
    return picture;
}

std::string EncodeJpeg(Texture picture) {
    jpeg_compress_struct state{};
    jpeg_error_mgr errors{};
    state.err = jpeg_std_error(&errors);
    jpeg_create_compress(&state);
    std::string bytes(1 << 16, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(bytes.data());
    unsigned long size = bytes.size();
    // `size` carries the capacity in and the encoded length out. The result must fit in the 65536
    // bytes: libjpeg moves to a buffer of its own when it runs out, and `bytes` would then lack
    // the rest.
    jpeg_mem_dest(&state, &buffer, &size);
    state.image_width = picture.size.x;
    state.image_height = picture.size.y;
    state.input_components = 4;
    state.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that has to be set before.
    jpeg_set_defaults(&state);
    jpeg_start_compress(&state, TRUE);
    // JPEG takes the top row first, which is the last row of the texture.
    for (int y = picture.size.y - 1; y >= 0; --y) {
        JSAMPROW row = &picture.At(0, y).r;
        jpeg_write_scanlines(&state, &row, 1);
    }
    jpeg_finish_compress(&state);
    jpeg_destroy_compress(&state);
    return bytes.substr(0, size);
}

TEST(ImageFile, PicturesComeBackTheRightWayUp) {
    Texture picture = BlueOverRed({16, 32});
    const std::shared_ptr<Texture> jpeg = DecodeImage(EncodeJpeg(picture));
    ASSERT_TRUE(jpeg);
    EXPECT_GT(jpeg->At(0, 0).r, 240);
    EXPECT_GT(jpeg->At(0, 31).b, 240);

    picture.At(3, 4) = {10, 20, 30, 40};
    const std::shared_ptr<Texture> png = DecodeImage(EncodePng(picture));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixels, picture.pixels);
}

TEST(ImageFile, GifFramesAreLaidOverEachOther) {
    const std::vector<GifFrame> frames = DecodeGif(kGif);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FLOAT_EQ(frames[0].seconds, 0.2f);
    EXPECT_THAT(frames[0].picture->pixels, testing::ElementsAre(kRed, kRed));
    EXPECT_THAT(frames[1].picture->pixels, testing::ElementsAre(kRed, kBlue));
}

TEST(ImageFile, DamagedAndOversizedFilesAreRefused) {
    const Texture small = BlueOverRed({16, 32}), wide({kLargestImageSide + 1, 1});
    const std::string png = EncodePng(small), jpeg = EncodeJpeg(small);
    const std::string hugeGif = std::string(kGif).replace(6, 4, "\xff\xff\xff\xff");
    const std::string gifOffItsCanvas = std::string(kGif).replace(28, 1, "\x09");
    for (const std::string& bytes : {""s, "<html>"s, png.substr(0, png.size() / 2), jpeg.substr(0, jpeg.size() - 9),
                                     kGif.substr(0, 38), EncodePng(wide), EncodeJpeg(wide), hugeGif, gifOffItsCanvas})
        EXPECT_FALSE(DecodeImage(bytes)) << bytes.substr(0, 4) << ", " << bytes.size() << " bytes";
    // /dev/null is no directory, so the file cannot be opened and the save must report failure.
    EXPECT_FALSE(SavePng(small, "/dev/null/picture.png"));
}

} // namespace
} // namespace Drevolt
