// Plausible nicknames for bots, and a first suggestion for the player.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class NameGenerator : public Component {
public:
    /// At most 12 characters. Avoids the names that it gave lately.
    std::string Next();

private:
    std::vector<std::string> recent_;
};

} // namespace Drevolt
