/*
 * Fills the world's registries and then asks for the first scene. `BootGame` always installs
 * before it loads, because scenes are loaded from what `InstallGame` has registered.
 * `ParseScreenSize` stands apart and only checks text from outside.
 */
#include "app/game.h"

#include <cstdio>
#include <stdexcept>

#include "content/maps/maps.h"
#include "content/player/player.h"
#include "content/scenes/scenes.h"
#include "content/services/ad_views.h"
#include "content/services/tool_scenes.h"
#include "content/soldiers/soldiers.h"
#include "content/vehicles/vehicles.h"
#include "content/weapons/weapons.h"
#include "core/flow/system_core.h"
#include "core/layers.h"
#include "engine/platform/settings.h"
#include "engine/scene/scenes.h"
#include "services/ads/local_ad_networks.h"

namespace Drevolt {

void InstallGame(const GameOptions& options) {
    ServiceSettings::Current(); // a bad settings file is reported now, not in mid-battle
    Layers::SetUpCollisions();
    RegisterSoldiers();
    RegisterWeapons();
    RegisterPlayer();
    RegisterVehicles();
    RegisterManagers();
    InstallLocalAdNetworks(BuildAdView, options.ads);

    // The order gives the scenes their indices, which the core tells them apart by.
    Scenes::Add("Boot", BuildBootScene);
    Scenes::Add(kMenuScene, BuildMenuScene);
    Scenes::Add(kLoadingScene, BuildLoadingScene);
    // Comes after the three scenes above, so that they keep the first places whatever the number
    // of maps.
    RegisterMaps();
}

void BootGame(const GameOptions& options) {
    InstallGame(options);
    // Scene 0 is "Boot", the first one added. A tool starts from the same full installation.
    if (options.tool.empty())
        Scenes::Load(0);
    else
        LoadToolScene(options.tool);
}

Int2 ParseScreenSize(std::string_view text) {
    constexpr int kSmallest = 64, kLargest = 8192;
    Int2 size;
    char rest = 0;
    // The extra `%c` catches trailing text: "1280x720" fills two fields and passes, while
    // "1280x720p" fills three and "1280" only one. Five characters a number keep the values well
    // within an `int`. A side outside 64 to 8192 is changed by the clamp and so refused: 32x720
    // would become 64x720.
    if (std::sscanf(std::string(text).c_str(), "%5dx%5d%c", &size.x, &size.y, &rest) != 2 ||
        glm::clamp(size, kSmallest, kLargest) != size)
        throw std::invalid_argument("A screen size is written like 1280x720");
    return size;
}

} // namespace Drevolt
