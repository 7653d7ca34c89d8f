// What the screen shows through a scope, a guided launcher's sight and goggles.
#pragma once

#include "combat/weapons/javelin.h"
#include "combat/weapons/night_vision.h"

namespace Drevolt::Arsenal {

void AddScopeView(ScopedWeapon& rifle);
void AddLockOnView(Javelin& launcher);
void AddGogglesView(NVDevice& goggles);

} // namespace Drevolt::Arsenal
