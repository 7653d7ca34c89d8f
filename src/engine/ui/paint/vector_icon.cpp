/*
 * Turns a vector icon into a square texture of the size asked for. Rasterise blends the layers
 * from the lowest up, using the coverage that CoverageOf works out for each. Coverage comes from
 * distances to the path in pixels, negative inside a filled shape, so one formula serves fills and
 * strokes and softens their edges.
 */
#include "engine/ui/paint/vector_icon.h"

#include "engine/ui/sprite.h"

namespace Drevolt {
namespace {

constexpr float kIconUnits = 100;

/// A square of values, bottom row first.
struct Field {
    Field(int pixels, float value) : side(pixels), values(std::size_t(pixels) * pixels, value) {}
    float& At(int x, int y) { return values[std::size_t(y) * side + x]; }

    int side;
    std::vector<float> values;
};

/// Each pixel's distance from the path, where that is within `reach`.
Field DistancesFrom(const std::vector<Vec2>& path, float reach, int side) {
    Field distances(side, reach);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 from = path[i], along = path[i + 1] - from;
        // Only the segment's box, grown by `reach`, is visited. Pixels outside keep `reach`, which
        // CoverageOf makes large enough to mean no coverage.
        const Int2 low = glm::max(Int2(glm::min(from, from + along) - reach), Int2{0});
        const Int2 high = glm::min(Int2(glm::max(from, from + along) + reach), Int2{side - 1});
        // The lower bound keeps a segment of no length from dividing by zero; it then acts as a
        // point.
        const float lengthSquared = std::max(LengthSquared(along), kTinyLength);
        for (int y = low.y; y <= high.y; ++y)
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - from;
                const float distance = Length(d - along * Clamp01(Dot(d, along) / lengthSquared));
                distances.At(x, y) = std::min(distances.At(x, y), distance);
            }
    }
    return distances;
}

// Works by the even-odd rule, so a path that crosses itself can leave holes. The last point must
// repeat the first.
void NegateInside(Field& distances, const std::vector<Vec2>& closedPath) {
    std::vector<float> crossings;
    for (int y = 0; y < distances.side; ++y) {
        crossings.clear();
        const float row = y + 0.5f;
        // The half-open test counts a corner shared by two edges once and skips level edges, whose
        // height would be a zero divisor.
        for (std::size_t i = 0; i + 1 < closedPath.size(); ++i)
            if (const Vec2 a = closedPath[i], b = closedPath[i + 1]; (a.y < row) != (b.y < row))
                crossings.push_back(a.x + (b.x - a.x) * (row - a.y) / (b.y - a.y));
        std::ranges::sort(crossings);
        // Rounding picks the first pixel whose centre is past the crossing: 2.4 gives column 2,
        // with its centre at 2.5, and 2.6 gives column 3.
        const auto column = [&](float x) { return std::clamp(int(std::round(x)), 0, distances.side); };
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = column(crossings[i]); x < column(crossings[i + 1]); ++x)
                distances.At(x, y) = -distances.At(x, y);
    }
}

Field CoverageOf(const VectorIcon::Layer& layer, int side) {
    const float scale = side / kIconUnits, halfWidth = layer.strokeWidth * scale / 2;
    const bool isFilled = layer.strokeWidth == 0;
    Field coverage(side, 0);
    for (std::vector<Vec2> path : layer.paths) {
        // Paths have y down but the field starts with its bottom row, hence the flip.
        for (Vec2& point : path)
            point = Vec2{point.x, kIconUnits - point.y} * scale;
        if (isFilled)
            path.push_back(path.front());
        Field distances = DistancesFrom(path, halfWidth + 1, side);
        if (isFilled)
            NegateInside(distances, path);
        // A pixel centred on a filled edge gets 0.5, and full coverage half a pixel further in.
        // Taking the maximum joins the layer's paths without counting overlaps twice.
        for (std::size_t i = 0; i < coverage.values.size(); ++i)
            coverage.values[i] = std::max(coverage.values[i], Clamp01(0.5f + halfWidth - distances.values[i]));
    }
    return coverage;
}

} // namespace

Texture VectorIcon::Rasterise(int pixels) const {
    // Clear pixels carry the lowest layer's colour, so that filtering leaves no fringe.
    std::vector<Color> canvas(std::size_t(pixels) * pixels, layers.empty() ? kClear : layers[0].color.WithAlpha(0));
    for (const Layer& layer : layers) {
        const Field coverage = CoverageOf(layer, pixels);
        for (std::size_t i = 0; i < canvas.size(); ++i) {
            const float added = coverage.values[i] * layer.color.a, kept = canvas[i].a * (1 - added);
            if (layer.cuts)
                canvas[i].a = kept;
            else if (added > 0)
                canvas[i] = Lerp(canvas[i], layer.color, added / (added + kept)).WithAlpha(added + kept);
        }
    }
    Texture picture(Int2{pixels});
    std::ranges::transform(canvas, picture.pixels.begin(), Pack);
    return picture;
}

Sprite Sprite::Icon(std::string_view name) {
    Sprite sprite;
    sprite.icon = VectorIcon::Named(name);
    return sprite;
}

} // namespace Drevolt
