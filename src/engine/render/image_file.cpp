/*
 * Turns PNG, JPEG and GIF bytes into textures, and textures into PNG files. DecodeImage chooses
 * the reader by the first bytes, and each reader checks the size in the header before it takes
 * memory for the pixels. Files hold the top row first and textures the bottom row, so every path
 * flips the rows. A failure comes back as null or empty, never as half a picture.
 */
#include "engine/render/image_file.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace Drevolt {
namespace {

// Comes to 33554432 pixels: 33 frames of 1000 by 1000, or two of the largest size allowed.
constexpr std::size_t kGifPixelBudget = 32 << 20; ///< over all frames
constexpr std::size_t kMostGifFrames = 1000;
constexpr float kDefaultGifDelay = 0.1f; ///< s

// Refusing zero also protects the division by the canvas size in GifReader::Read.
bool IsSoundSize(long width, long height) {
    return width > 0 && height > 0 && width <= kLargestImageSide && height <= kLargestImageSide;
}

/// Negative, because files hold the top row first.
int PngStride(const Texture& picture) { return -picture.size.x * int(sizeof(PackedColor)); }

std::shared_ptr<Texture> DecodePng(std::string_view bytes) {
    png_image image{.version = PNG_IMAGE_VERSION};
    std::shared_ptr<Texture> picture;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) &&
        IsSoundSize(image.width, image.height)) {
        // The format is set between the two calls: the first fills in the file's own, the second
        // converts to what stands here.
        image.format = PNG_FORMAT_RGBA;
        picture = std::make_shared<Texture>(Int2(image.width, image.height));
        if (!png_image_finish_read(&image, nullptr, picture->pixels.data(), PngStride(*picture), nullptr))
            picture.reset();
    }
    png_image_free(&image);
    return picture;
}

struct JpegReader {
    // Must start zeroed: the destructor also runs when Read never got to create the state, and the
    // library skips one without a memory manager.
    jpeg_decompress_struct state{};
    jpeg_error_mgr errors{};
    std::jmp_buf escape;

    ~JpegReader() { jpeg_destroy_decompress(&state); }

    /// The library reports a fault by jumping out, so no local here may have a destructor.
    bool Read(std::string_view bytes, Texture& picture) {
        state.err = jpeg_std_error(&errors);
        state.client_data = this;
        // The library's own handler would end the process.
        errors.error_exit = [](j_common_ptr at) { std::longjmp(static_cast<JpegReader*>(at->client_data)->escape, 1); };
        // Levels below zero are warnings about corrupt data, which the library would paper over.
        // Here they count as errors, so a damaged file gives no picture.
        errors.emit_message = [](j_common_ptr at, int level) {
            if (level < 0) // damaged or missing data
                at->err->error_exit(at);
        };
        // Returns 0 when first called and 1 after a jump from error_exit; the destructor then
        // frees the state.
        if (setjmp(escape))
            return false;
        jpeg_create_decompress(&state);
        jpeg_mem_src(&state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&state, TRUE);
        if (!IsSoundSize(state.image_width, state.image_height))
            return false;
        state.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&state);
        picture = Texture(Int2(state.output_width, state.output_height));
        // Row 0 of the file goes to the highest y.
        for (int y = picture.size.y - 1; y >= 0; --y) {
            JSAMPROW row = &picture.At(0, y).r;
            jpeg_read_scanlines(&state, &row, 1);
        }
        return true;
    }
};

/// Reads frame by frame: the library's own reader would take any amount of memory that a file asks for.
class GifReader {
public:
    // Opening already reads the header through Feed, so unread_ has to be declared, and thus
    // initialised, before file_.
    explicit GifReader(std::string_view bytes) : unread_(bytes), file_(DGifOpen(this, Feed, nullptr)) {}
    ~GifReader() { DGifCloseFile(file_, nullptr); }
    // The library holds a pointer to this object, and the destructor closes the file, so a copy
    // would break both.
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    // Works once for each reader, as it uses up the bytes and moves the frames out. A fault gives
    // up the frames read so far, but reading stops at the limit, so damage after that goes
    // unnoticed.
    std::vector<GifFrame> Read(std::size_t mostFrames) {
        if (!file_ || !IsSoundSize(file_->SWidth, file_->SHeight))
            return {};
        canvas_ = Texture({file_->SWidth, file_->SHeight});
        mostFrames = std::min(mostFrames, kGifPixelBudget / canvas_.pixels.size());
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        while (record != TERMINATE_RECORD_TYPE && frames_.size() < mostFrames)
            if (!DGifGetRecordType(file_, &record) || (record == EXTENSION_RECORD_TYPE && !ReadExtension()) ||
                (record == IMAGE_DESC_RECORD_TYPE && !ReadFrame()))
                return {};
        return std::move(frames_);
    }

private:
    static constexpr GraphicsControlBlock kPlainFrame{.TransparentColor = NO_TRANSPARENT_COLOR};

    // Hands out at most what is left; a short count tells the library that the data has ended.
    static int Feed(GifFileType* file, GifByteType* into, int count) {
        std::string_view& unread = static_cast<GifReader*>(file->UserData)->unread_;
        const std::size_t copied = unread.copy(reinterpret_cast<char*>(into), count);
        unread.remove_prefix(copied);
        return int(copied);
    }

    bool ReadExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (!DGifGetExtension(file_, &code, &block))
            return false;
        // The first byte of a block is its length, and the data follows. The delay, transparency
        // and disposal found here wait in control_ for the next frame.
        if (block && code == GRAPHICS_EXT_FUNC_CODE)
            DGifExtensionToGCB(block[0], block + 1, &control_);
        // The remaining blocks have to be read as well, or the next record would start in the
        // middle of this one.
        while (block)
            if (!DGifGetExtensionNext(file_, &block))
                return false;
        return true;
    }

    /// From the top, in the order that the file holds them.
    static std::vector<int> RowOrder(const GifImageDesc& area) {
        using Passes = std::vector<std::pair<int, int>>;
        std::vector<int> rows;
        // An interlaced area of 10 rows comes as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        for (auto [first, step] : area.Interlace ? Passes{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : Passes{{0, 1}})
            for (int row = first; row < area.Height; row += step)
                rows.push_back(row);
        return rows;
    }

    bool ReadFrame() {
        if (!DGifGetImageDesc(file_))
            return false;
        const GifImageDesc& area = file_->Image;
        // A frame's own colours win over those of the whole file.
        const ColorMapObject* colors = area.ColorMap ? area.ColorMap : file_->SColorMap;
        if (!colors || !IsSoundSize(area.Width, area.Height) || area.Left + area.Width > canvas_.size.x ||
            area.Top + area.Height > canvas_.size.y)
            return false;

        // Starting from the canvas lets earlier frames show through transparent pixels and around
        // a smaller area.
        auto picture = std::make_shared<Texture>(canvas_);
        std::vector<GifPixelType> line(area.Width);
        for (int row : RowOrder(area)) {
            if (!DGifGetLine(file_, line.data(), area.Width))
                return false;
            // On a canvas 100 high, the first row of an area with its top at 10 lands at y = 89.
            const int y = canvas_.size.y - 1 - area.Top - row;
            for (int x = 0; x < area.Width; ++x) {
                PackedColor& pixel = picture->At(area.Left + x, y);
                // An index beyond the colour map is treated like a transparent one, so nothing is
                // read past the map.
                if (line[x] != control_.TransparentColor && line[x] < colors->ColorCount)
                    pixel = {colors->Colors[line[x]].Red, colors->Colors[line[x]].Green, colors->Colors[line[x]].Blue};
                // Prepares the canvas for the next frame while this picture keeps its pixels:
                // restoring leaves the canvas alone, background clears the area, anything else
                // keeps the new pixel.
                if (control_.DisposalMode != DISPOSE_PREVIOUS)
                    canvas_.At(area.Left + x, y) = control_.DisposalMode == DISPOSE_BACKGROUND ? Pack(kClear) : pixel;
            }
        }
        // Delays are in hundredths of a second: 5 gives 0.05 s, and 0 gets the default.
        frames_.push_back({picture, control_.DelayTime > 0 ? float(control_.DelayTime) / 100 : kDefaultGifDelay});
        // A control block counts for one frame only.
        control_ = kPlainFrame;
        return true;
    }

    std::string_view unread_;
    GifFileType* file_;
    Texture canvas_; ///< what the next frame is laid over
    GraphicsControlBlock control_ = kPlainFrame;
    std::vector<GifFrame> frames_;
};

} // namespace

std::shared_ptr<Texture> DecodeImage(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG"))
        return DecodePng(bytes);
    if (bytes.starts_with("\xff\xd8")) {
        auto picture = std::make_shared<Texture>();
        return JpegReader().Read(bytes, *picture) ? picture : nullptr;
    }
    // Everything else is tried as a GIF; bytes of another kind fail to open and give no frames.
    const std::vector<GifFrame> frames = GifReader(bytes).Read(1);
    return frames.empty() ? nullptr : frames[0].picture;
}

std::vector<GifFrame> DecodeGif(std::string_view bytes) { return GifReader(bytes).Read(kMostGifFrames); }

std::string EncodePng(const Texture& picture) {
    if (picture.pixels.empty())
        return {};
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = png_uint_32(picture.size.x),
                    .height = png_uint_32(picture.size.y),
                    .format = PNG_FORMAT_RGBA};
    // An upper bound, so one write is enough; the call then sets the true size and the string is
    // cut to it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    const bool written =
        png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), PngStride(picture), nullptr);
    bytes.resize(written ? size : 0);
    return bytes;
}

bool SavePng(const Texture& picture, const std::filesystem::path& file) {
    const std::string bytes = EncodePng(picture);
    if (bytes.empty())
        return false;
    std::error_code ignored; // opening the file will fail too
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // Closing writes out what is still buffered, so an error such as a full disk shows before
    // fail() is asked.
    out.close();
    return !out.fail();
}

} // namespace Drevolt
