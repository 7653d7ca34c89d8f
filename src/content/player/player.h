// The player's side of a battle: his rig, and everything on his screen but the scoreboard.
#pragma once

#include "engine/scene/object.h"

namespace Drevolt {

class ButtonLayOutPanel;

/// Adds the templates "PlayerRig/0" and "PlayerRig/1" (one for each skin side) and "PlayingUI".
void RegisterPlayer();

/// For a map's scene: the minimap's camera over a square around `center`, and the view shown before the first spawn.
void AddMapCameras(Vec3 center, float halfSize, Vec3 backgroundPosition, Quat backgroundRotation);

/// The menu's screen for moving the on-screen controls: a hidden child of `canvas` that fills it and that its own back
/// button hides again. The menu calls its `Init` on its first frame.
ButtonLayOutPanel& AddButtonLayoutPanel(Object& canvas);

} // namespace Drevolt
