// The battlefields, built from assets/maps/.
#pragma once

#include <array>

#include "content/scenes/battle_scene.h"

namespace Drevolt {

inline constexpr std::array kMapNames{"city", "winterland", "coast", "War_Snow_Small", "depot"};

/// Adds a scene for each map.
void RegisterMaps();

Battlefield BattlefieldOf(const std::string& map);
/// All that a soldier can bump into, and nothing that needs a battle: what navigation is baked from.
void AddScenery(const std::string& map);

} // namespace Drevolt
