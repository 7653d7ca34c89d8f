// Builds projectiles from the records of assets/weapons/projectiles.json, and what their hits leave behind.
#pragma once

#include "engine/data/data.h"
#include "engine/scene/template.h"

namespace Drevolt::Arsenal {

void RegisterProjectiles();
/// By name, or from a record that is "like" a named one.
Template ProjectileTemplate(const Data& nameOrRecord);

} // namespace Drevolt::Arsenal
