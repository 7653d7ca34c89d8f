// The bodies of both sides: the bots' templates, the player's body and the figure in the menu.
//
// A soldier stands on his object's origin; seated, the origin is the cushion under him. A weapon hangs on the bone
// "RightHand" with its grip at the origin and its barrel along +z, and his left hand finds its "LeftGrip".
#pragma once

#include "core/units/skins.h"
#include "core/units/unit.h"
#include "engine/ui/sprite.h"

namespace Drevolt {

/// Adds the templates "Soldier/0" and "Soldier/1" (team 0's bots in each side's skins) and "ZuzuzoRoz/Light",
/// "ZuzuzoRoz/Heavy", "ZuzuzoRoz/Gunner" and "ZuzuzoRoz/Flyer".
void RegisterSoldiers();

/// A body with all the skins of `side`, as a child of a rig that is still being built; its feet are at
/// `localPosition`. The caller links it with its `brains`.
Unit& AddPlayerBody(Object& rig, Vec3 localPosition, int side);
/// What shows a soldier while he is on his feet, in every skin. His ragdoll has renderers of its own.
const Refs<Renderer>& StandingRenderers(const Unit& soldier);

/// A figure that stands at ease in skin 0, facing +z, as a child of `parent`.
LocalPlayerWatchManSkin& AddPosedSoldier(Object& parent, int side);
/// A square portrait from the waist up, on a clear background.
Sprite SkinPicture(int side, int skin);

} // namespace Drevolt
