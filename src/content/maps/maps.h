// The battlefields, built from assets/maps/.
#pragma once

#include <array>

#include "content/scenes/battle_scene.h"
#include "engine/ui/sprite.h"

namespace Drevolt {

inline constexpr std::array kMapNames{"city", "winterland", "coast", "War_Snow_Small", "depot"};
inline constexpr int kLargeMaps = 3; ///< these come first; the rest are for the small modes

/// Adds a scene for each map.
void RegisterMaps();

Battlefield BattlefieldOf(const std::string& map);
/// The footsteps of the player's boots on its ground: a name of `Sounds`.
std::string FootstepsOn(const std::string& map);
/// All that a soldier can bump into, and nothing that needs a battle: what navigation is baked from.
void AddScenery(const std::string& map);

/// A view from the air, 16:9, that the bake has painted. Empty when there is none.
Sprite MapPreview(const std::string& map);
std::string MapPreviewFile(const std::string& map); ///< among the baked files

} // namespace Drevolt
