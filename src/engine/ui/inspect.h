// What the interface shows, as a list: for scripts and tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace Drevolt {

struct InterfaceItem {
    Ref<Object> object;
    Rect rect;             ///< on the screen
    std::string text;      ///< without tags
    bool tappable = false; ///< a control that is switched on and not covered
    bool clipped = false;  ///< its text overflows its rect, or runs off the screen
};

/// Every object that shows a graphic or can be touched, in drawing order.
std::vector<InterfaceItem> VisibleItems();
/// The showing objects, empty groups included, whose name or path ends with `nameOrPath`; topmost first.
std::vector<Object*> FindVisible(std::string_view nameOrPath);

} // namespace Drevolt
