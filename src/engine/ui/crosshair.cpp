/*
 * Draws the aiming mark as arms, a ring and a dot around one pixel-aligned point. The presets are
 * read from JSON once, on first use, and then kept. `SetPreset` turns a bad index into 0, so
 * `Paint` looks its row up unchecked and lays the whole mark down twice, first as a grown dark rim
 * and then in colour.
 */
#include "engine/ui/crosshair.h"

#include "engine/data/assets.h"
#include "engine/ui/paint/box_brush.h"

namespace Drevolt {
namespace {

constexpr float kLineWidth = 3;
constexpr float kRim = 1.5f; ///< the dark border that keeps the mark visible against snow
constexpr float kRimOpacity = 0.45f;

struct CrosshairPreset {
    std::vector<float> armAngles; ///< degrees, anticlockwise from the right
    float gap = 0;                ///< from the middle to the arms or the ring
    float spread = 0;             ///< added to the gap at full recoil
    float armLength = 0;
    bool ring = false;
    bool dot = false;
};

const std::vector<CrosshairPreset>& Presets() {
    static const std::vector<CrosshairPreset> presets = [] {
        std::vector<CrosshairPreset> rows;
        const Data file = Assets::Json("ui/crosshairs.json");
        for (const Data& row : file.Items())
            rows.push_back({row["arms"].List<float>(), row["gap"].Or(0.0f), row["spread"].Or(0.0f),
                            row["length"].Or(0.0f), row["ring"].Or(false), row["dot"].Or(false)});
        // Row 0 is both the default and the fallback for a bad index, so the list needs at least
        // one.
        if (rows.empty())
            file.Fail("lists no crosshair");
        return rows;
    }();
    return presets;
}

/// One pass over the whole mark, with every shape grown by `rim`.
void PaintMark(Painter& painter, Vec2 middle, const CrosshairPreset& preset, float gap, Color color, float rim) {
    const float half = kLineWidth / 2 + rim;
    const auto disc = [&](float radius) { return BoxBrush(painter, {{Vec2{-radius}, Vec2{radius}}, middle}, radius); };
    for (const float degrees : preset.armAngles) {
        const Vec2 outwards{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
        // The arm lies along x in a frame whose x axis points outwards: at 90 degrees `outwards`
        // is (0, 1) and the y axis (-1, 0).
        const Rect arm{{gap - rim, -half}, {gap + preset.armLength + rim, half}};
        BoxBrush(painter, {arm, middle, outwards, {-outwards.y, outwards.x}}, half).Solid(color);
    }
    // A radius of gap + half with a band of 2 * half keeps the ring centred on the gap in both
    // passes.
    if (preset.ring)
        disc(gap + half).Ring(color, 2 * half);
    if (preset.dot)
        disc(half + 1).Solid(color);
}

} // namespace

void Crosshair::SetPreset(int index) { preset_ = index >= 0 && index < int(Presets().size()) ? index : 0; }

void Crosshair::Paint(Painter& painter, const Placement& placement, Color tint) const {
    const CrosshairPreset& preset = Presets()[preset_];
    const Vec2 middle = painter.SnapToPixels(placement.ToScreen(placement.rect.Center()));
    const float gap = preset.gap + preset.spread * spread;
    const Color shown = color * tint;
    // All the rims come first, or the rim of one arm could darken the colour of another. Their
    // opacity follows the mark's, so both fade together.
    PaintMark(painter, middle, preset, gap, kBlack.WithAlpha(kRimOpacity * shown.a), kRim);
    PaintMark(painter, middle, preset, gap, shown, 0);
}

} // namespace Drevolt
