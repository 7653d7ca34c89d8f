// The minimap.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class Unit;

class MinimapManager : public Component {
public:
    static void ShowNewIcon(Unit&) {}
    static void UpdateGeneratePointBtns() {}
};

} // namespace Drevolt
