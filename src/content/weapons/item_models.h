// The three forms of an item's model: whole with its attachments, in the player's hands, and in a bot's.
#pragma once

#include "combat/weapons/weapon.h"
#include "engine/data/data.h"
#include "engine/ui/sprite.h"

namespace Drevolt::Arsenal {

/// m from a gun's "Rail" up to the axis of any optic on it.
inline constexpr float kOpticHeight = 0.035f;

/// The model on `object`, with its attachments as inactive children, which are entered in `fitted`.
void AddItemModel(Object& object, const Data& record, Weapon::Configuration& fitted);
/// Both sides' sleeves under `rig`, holding `item`. The elbows stay put in `mount`.
void AddArms(Object& mount, Object& rig, const Object& item, const Data& record);
/// One draw, without the fine detail.
void AddBotModel(Object& object, const Data& record);
Sprite ItemPicture(const Data& record);

} // namespace Drevolt::Arsenal
