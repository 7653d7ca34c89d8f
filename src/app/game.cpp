#include "app/game.h"

#include <cstdio>
#include <stdexcept>

#include "content/soldiers/soldiers.h"
#include "engine/scene/scenes.h"

namespace Drevolt {

void InstallGame(const GameOptions&) {
    RegisterSoldiers();
    Scenes::Add("Boot", [] {});
}

void BootGame(const GameOptions& options) {
    InstallGame(options);
    Scenes::Load(0);
}

Int2 ParseScreenSize(std::string_view text) {
    constexpr int kSmallest = 64, kLargest = 8192;
    Int2 size;
    char rest = 0;
    if (std::sscanf(std::string(text).c_str(), "%5dx%5d%c", &size.x, &size.y, &rest) != 2 ||
        glm::clamp(size, kSmallest, kLargest) != size)
        throw std::invalid_argument("A screen size is written like 1280x720");
    return size;
}

} // namespace Drevolt
