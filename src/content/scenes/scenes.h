// The scenes that are not battles, and the objects that last the whole run.
#pragma once

namespace Drevolt {

/// The template "_Managers": the registry, the core, the music, the catalogue, the level table and the settings.
void RegisterManagers();

void BuildBootScene();
void BuildMenuScene();
void BuildLoadingScene();

} // namespace Drevolt
