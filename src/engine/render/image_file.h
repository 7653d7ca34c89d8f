// Picture files. What is decoded may come from the network, so nothing here trusts it. Safe from any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace Drevolt {

inline constexpr int kLargestImageSide = 4096; ///< pixels

struct GifFrame {
    std::shared_ptr<Texture> picture; ///< whole, laid over the frames before it
    float seconds = 0;
};

/// A PNG, a JPEG or the first frame of a GIF. Null when it is damaged, of another kind or too large.
std::shared_ptr<Texture> DecodeImage(std::string_view bytes);
/// Empty when it is damaged or too large. A very long one is cut short.
std::vector<GifFrame> DecodeGif(std::string_view bytes);

std::string EncodePng(const Texture& picture);
/// Makes the folder if need be. False when the file could not be written.
[[nodiscard]] bool SavePng(const Texture& picture, const std::filesystem::path& file);

} // namespace Drevolt
