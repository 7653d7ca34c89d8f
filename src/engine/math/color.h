// Colours as an artist writes them: sRGB, not premultiplied. The renderer converts to linear light.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/math.h"

namespace Drevolt {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    /// Reads "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Brighter or darker, with the same alpha.
    constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    bool operator==(const Color&) const = default;
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
inline Color Lerp(Color from, Color to, float t) { return from + (to - from) * Clamp01(t); }

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// A colour in four bytes, for vertices and pixels.
struct PackedColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const PackedColor&) const = default;
};

inline PackedColor Pack(Color c) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative
    const auto byte = [](float channel) { return std::uint8_t(Clamp01(channel) * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
inline Color Unpack(PackedColor c) { return Color{float(c.r), float(c.g), float(c.b), float(c.a)} * (1 / 255.0f); }

} // namespace Drevolt
