// A picture, or without one a plain box: square, rounded, round or a ring.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Drevolt {

class Image final : public Graphic {
public:
    static constexpr float kRound = 1e6f; ///< a corner radius that makes a disc or a pill

    Sprite sprite;
    /// The sprite keeps its proportions inside the rect; without a sprite nothing is drawn.
    bool keepsAspect = false;

    enum class Fill { FromLeft, FromBottom, Clockwise }; ///< clockwise from the top
    Fill fill = Fill::FromLeft;
    float fillAmount = 1; ///< the share that is drawn

    float cornerRadius = 0;
    float ringWidth = 0; ///< above 0, only a band this wide along the edge is drawn
    Color bottomTint;    ///< the colour is multiplied by this towards the bottom
    Color rightTint;     ///< and by this towards the right
    float edgeWidth = 0; ///< a line round the box
    Color edgeColor;
    float shadowSize = 0; ///< a soft shadow under the box or the icon

    void Paint(Painter& painter, const Placement& placement, Color tint) const override;
};

} // namespace Drevolt
