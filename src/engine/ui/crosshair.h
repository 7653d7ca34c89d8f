// The aiming mark in the middle of the screen, drawn from the presets of assets/ui/crosshairs.json.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Drevolt {

/// Its `color` tints the whole mark.
class Crosshair final : public Graphic {
public:
    static inline Ref<Crosshair> instance;

    Ref<Canvas> canvas; ///< its own: disable it to hide the mark
    float spread = 0;   ///< 0 at rest, 1 at full recoil

    /// An index that is no preset's selects the first.
    void SetPreset(int index);
    int Preset() const { return preset_; }

    void Paint(Painter& painter, const Placement& placement, Color tint) const override;

private:
    void OnCreate() override { instance = this; }

    int preset_ = 0;
};

} // namespace Drevolt
