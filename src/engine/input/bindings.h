// Which keys and mouse moves feed which names: assets/input/bindings.json.
#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Drevolt {

struct Bindings {
    struct ButtonKeys {
        std::string name;
        std::vector<std::string> keys;
    };
    struct AxisKeys {
        std::string name;
        std::vector<std::string> negative;
        std::vector<std::string> positive;
        Vec2 perMouseCount;
    };

    static Bindings Load();

    std::vector<ButtonKeys> buttons;
    std::vector<AxisKeys> axes;
};

} // namespace Drevolt
