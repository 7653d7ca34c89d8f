// The base of everything that the interface draws. An object has at most one; disabling it hides it alone.
#pragma once

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace Drevolt {

class Painter;

class Graphic : public Component {
public:
    Color color;
    bool blocksTouches = false; ///< nothing beneath it can be touched

    /// `tint` carries the state of its control and the fading of its ancestors.
    virtual void Paint(Painter& painter, const Placement& placement, Color tint) const = 0;
};

} // namespace Drevolt
