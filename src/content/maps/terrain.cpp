#include "content/maps/terrain.h"

namespace Drevolt {
namespace {

constexpr float kHorizon = 1400; ///< m from the origin to the side of the last ring
constexpr float kBank = 7;       ///< m over which levelled ground returns to its own height

/// How far along a leg, 0..1, the point nearest to a place lies.
float ShareAlong(Vec2 from, Vec2 to, Vec2 place) {
    return from == to ? 0 : Clamp01(Dot(place - from, to - from) / LengthSquared(to - from));
}

float DistanceToPath(std::span<const Vec2> path, Vec2 place) {
    float nearest = Distance(path[0], place);
    for (std::size_t i = 1; i < path.size(); ++i)
        nearest =
            std::min(nearest, Distance(Lerp(path[i - 1], path[i], ShareAlong(path[i - 1], path[i], place)), place));
    return nearest;
}

/// 0..1, with finer features on top of those of `size`. Each size has a pattern of its own.
float Blotches(Vec2 place, float size) {
    const Vec2 at = place / size + size;
    return 0.72f * Noise(at.x, at.y) + 0.28f * Noise((at.x + at.y) * 1.9f, (at.x - at.y) * 1.9f);
}

float Fade(Vec2 range, float value) { return SmoothStep(InverseLerp(range.x, range.y, value)); }
float SquareDistance(Vec2 place) { return std::max(std::abs(place.x), std::abs(place.y)); }
std::optional<Vec2> OptionalPair(const Data& pair) { return pair ? std::optional(pair.As<Vec2>()) : std::nullopt; }

} // namespace

Color MapColor(const Data& name, const Palette& palette) {
    const auto named = palette.find(name.String());
    return named == palette.end() ? name.As<Color>() : named->second;
}

float Plot::DistanceTo(Vec2 place) const {
    const Vec2 local = PlaceOf(FromEuler(0, -yaw, 0) * AtHeight(place - center, 0));
    return Length(glm::max(glm::abs(local) - size / 2.0f, 0.0f));
}

Terrain::Terrain(const Data& plan, const Palette& palette) : extent_(plan["extent"].Float()) {
    for (const Data& step : plan["relief"].Items()) {
        step.AllowOnly({"hills", "ridged", "terrace", "level", "path", "radius", "ragged", "beyond", "above"});
        relief_.push_back({.hills = step["hills"].Or(Vec2{}),
                           .ridged = step["ridged"].Or(false),
                           .terrace = step["terrace"].Or(0.0f),
                           .level = step["level"] ? std::optional(step["level"].Float()) : std::nullopt,
                           .path = step["path"].List<Vec2>(),
                           .radius = step["radius"].Or(Vec2{}),
                           .ragged = step["ragged"].Or(0.0f),
                           .beyond = OptionalPair(step["beyond"]),
                           .above = OptionalPair(step["above"])});
    }
    for (const Data& rule : plan["cover"].Items()) {
        rule.AllowOnly({"colors", "size", "share", "above", "below", "ragged", "steeper", "opacity"});
        Cover& cover =
            cover_.emplace_back(Cover{.color = MapColor(rule["colors"][0], palette),
                                      .otherColor = MapColor(rule["colors"][rule["colors"].Size() - 1], palette)});
        rule.Read("size", cover.size);
        rule.Read("share", cover.share);
        rule.Read("above", cover.above);
        rule.Read("below", cover.below);
        rule.Read("ragged", cover.ragged);
        rule.Read("steeper", cover.steeper);
        rule.Read("opacity", cover.opacity);
    }

    const int cells = plan["cells"].Int();
    if (cells <= 0 || cells % kRingSide != 0)
        plan["cells"].Fail("must be a multiple of 32");
    grid_ = {.columns = cells + 1, .rows = cells + 1, .spacing = 2 * extent_ / float(cells)};
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            grid_.heights.push_back(NaturalHeight(GridPlace(x, z)));
    built_.resize(grid_.heights.size());
    MeetBackdrop();
}

float Terrain::NaturalHeight(Vec2 place) const {
    float height = 0;
    for (const Relief& step : relief_) {
        const float stray = step.ragged > 0 ? (2 * Blotches(place, 3 * step.ragged) - 1) * step.ragged : 0;
        const float weight = (step.path.empty() ? 1 : 1 - Fade(step.radius, DistanceToPath(step.path, place) + stray)) *
                             (step.beyond ? Fade(*step.beyond, SquareDistance(place) + stray) : 1) *
                             (step.above ? Fade(*step.above, height) : 1);
        if (step.level) {
            height = Lerp(height, *step.level, weight);
        } else if (step.terrace > 0) {
            const float floor = std::floor(height / step.terrace) * step.terrace;
            height = Lerp(height, floor + step.terrace * Fade({0.4f, 0.6f}, (height - floor) / step.terrace), weight);
        } else if (weight > 0) {
            const float noise = Blotches(place, step.hills.y), ridge = 1 - std::abs(2 * noise - 1);
            height += (step.ridged ? ridge * ridge * ridge : noise) * step.hills.x * weight;
        }
    }
    return height;
}

/// The outline runs straight between the corners that it shares with the first ring, or the sky would show there.
void Terrain::MeetBackdrop() {
    const int last = grid_.columns - 1, stride = last / kRingSide;
    for (const auto& [first, step] : {std::pair{0, 1}, {last * grid_.columns, 1}, {0, last + 1}, {last, last + 1}}) {
        for (int i = 0; i < last; ++i) {
            const int corner = first + i / stride * stride * step;
            grid_.heights[first + i * step] =
                Lerp(grid_.heights[corner], grid_.heights[corner + stride * step], float(i % stride) / float(stride));
        }
    }
}

void Terrain::ForPointsNear(Vec2 center, float reach, const std::function<void(int, Vec2)>& visit) const {
    const Int2 low = glm::max(Int2((center - reach + extent_) / grid_.spacing), 1);
    const Int2 high = glm::min(Int2((center + reach + extent_) / grid_.spacing) + 1, grid_.columns - 2);
    for (int z = low.y; z <= high.y; ++z)
        for (int x = low.x; x <= high.x; ++x)
            visit(x + z * grid_.columns, GridPlace(x, z));
}

void Terrain::Level(const Plot& plot) {
    const float margin = grid_.spacing, reach = Length(plot.size) / 2 + margin + kBank;
    float height = HeightAt(plot.center), nearest = margin;
    ForPointsNear(plot.center, reach, [&](int point, Vec2 place) {
        if (built_[point] && plot.DistanceTo(place) < nearest) {
            nearest = plot.DistanceTo(place);
            height = grid_.heights[point];
        }
    });
    ForPointsNear(plot.center, reach, [&](int point, Vec2 place) {
        if (built_[point])
            return;
        grid_.heights[point] = Lerp(height, grid_.heights[point], Fade({0, kBank}, plot.DistanceTo(place) - margin));
        built_[point] = plot.DistanceTo(place) < margin;
    });
}

void Terrain::Grade(std::span<const Vec2> path, float width) {
    std::vector<float> levels;
    for (const Vec2 place : path)
        levels.push_back(HeightAt(place));
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t i = 1; i + 1 < levels.size(); ++i)
            levels[i] = (levels[i - 1] + 2 * levels[i] + levels[i + 1]) / 4;

    struct Nearest {
        float distance = INFINITY, level = 0;
    };
    std::vector<Nearest> nearest(grid_.heights.size());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 from = path[i - 1], to = path[i];
        ForPointsNear((from + to) / 2.0f, Distance(from, to) / 2 + width + kBank, [&](int point, Vec2 place) {
            const float share = ShareAlong(from, to, place), distance = Distance(Lerp(from, to, share), place);
            if (distance < nearest[point].distance)
                nearest[point] = {distance, Lerp(levels[i - 1], levels[i], share)};
        });
    }
    for (std::size_t point = 0; point < nearest.size(); ++point)
        if (!built_[point] && nearest[point].distance < INFINITY)
            grid_.heights[point] = Lerp(nearest[point].level, grid_.heights[point],
                                        Fade({0, kBank}, nearest[point].distance - width / 2 - 1));
}

Vec3 Terrain::RingCorner(int ring, int column) const {
    const float reach = extent_ * std::pow(kHorizon / extent_, float(ring) / kRings);
    const float along = 2 * float(column % kRingSide) / kRingSide - 1;
    const std::array<Vec2, 4> sides{{{along, 1}, {1, -along}, {-along, -1}, {-1, along}}};
    const Vec2 place = sides[column / kRingSide % 4] * reach;
    return AtHeight(place, NaturalHeight(place));
}

/// The lowest of what the two ways to split a face would give, so that nothing put there floats.
float Terrain::BackdropHeight(Vec2 place) const {
    const float reach = SquareDistance(place);
    const Vec2 unit = place / reach;
    const float round = unit.y >= 1 ? unit.x : unit.x >= 1 ? 2 - unit.y : unit.y <= -1 ? 4 - unit.x : 6 + unit.y;
    const Vec2 index{kRings * std::log(reach / extent_) / std::log(kHorizon / extent_), (round + 1) / 2 * kRingSide};
    const Vec2 share = glm::fract(index);
    const auto corner = [&](int ring, int column) { return RingCorner(int(index.x) + ring, int(index.y) + column).y; };
    const float twist = corner(0, 0) + corner(1, 1) - corner(0, 1) - corner(1, 0);
    return Lerp(Lerp(corner(0, 0), corner(0, 1), share.y), Lerp(corner(1, 0), corner(1, 1), share.y), share.x) -
           std::abs(twist) / 4;
}

float Terrain::HeightAt(Vec2 place) const {
    return SquareDistance(place) > extent_ ? BackdropHeight(place)
                                           : grid_.HeightAt(place.x + extent_, place.y + extent_);
}

Vec3 Terrain::NormalAt(Vec2 place, float reach) const {
    const auto fall = [&](Vec2 way) { return HeightAt(place - way) - HeightAt(place + way); };
    return Normalized(Vec3{fall({reach, 0}), 2 * reach, fall({0, reach})});
}

Color Terrain::ColorAt(Vec3 position, Vec3 normal) const {
    const Vec2 place = PlaceOf(position);
    const float slope = Angle(normal, kUp);
    Color color;
    for (const Cover& cover : cover_) {
        const float noise = Blotches(place, cover.size), height = position.y + (2 * noise - 1) * cover.ragged;
        // Blending across the limit keeps it from showing as the teeth of the faces.
        const float inside = std::min(height - cover.above, cover.below - height);
        const float share = cover.ragged > 0 ? Fade(Vec2{-1, 1} * cover.ragged, inside) : float(inside >= 0);
        if (share == 0 || slope < cover.steeper)
            continue;
        // The noise seldom leaves the middle of its range, hence the narrow bands.
        const float blotch = cover.share < 1 ? Fade({0.05f, -0.05f}, noise - Lerp(0.25f, 0.75f, cover.share)) : 1;
        const float mix = Fade({0.25f, 0.75f}, Blotches(place, 0.6f * cover.size));
        color = Lerp(color, Lerp(cover.color, cover.otherColor, mix), share * blotch * cover.opacity);
    }
    return color;
}

} // namespace Drevolt
