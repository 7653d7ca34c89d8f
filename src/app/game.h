// Puts the game into a world. The program, the driver and the tests all start here.
#pragma once

#include <string_view>

#include "engine/scene/world.h"

namespace Drevolt {

struct GameOptions {
    bool ads = true;  ///< off: no ad is ever loaded
    std::string tool; ///< a developer's scene to start in place of the game
};

/// Registers every template and scene with the current world, and loads nothing.
void InstallGame(const GameOptions& options);
/// Installs the game and asks for the boot scene, which the next frame brings in.
void BootGame(const GameOptions& options);

/// Reads "1280x720"; throws `std::invalid_argument` for anything else.
Int2 ParseScreenSize(std::string_view text);

} // namespace Drevolt
