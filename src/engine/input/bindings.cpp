/*
 * Builds the button and axis tables from the JSON asset, in the file's order.
 */
#include "engine/input/bindings.h"

#include "engine/data/assets.h"

namespace Drevolt {

Bindings Bindings::Load() {
    const Data file = Assets::Json("input/bindings.json");
    Bindings bindings;
    for (const Data& button : file["buttons"].Items())
        bindings.buttons.push_back({button.Key(), button.List<std::string>()});
    // Absent key lists load as empty and absent mouse factors as 0, so an axis may have keys alone
    // or the mouse alone.
    for (const Data& axis : file["axes"].Items())
        bindings.axes.push_back({axis.Key(),
                                 axis["negative"].List<std::string>(),
                                 axis["positive"].List<std::string>(),
                                 {axis["perMouseX"].Or(0.0f), axis["perMouseY"].Or(0.0f)}});
    return bindings;
}

} // namespace Drevolt
