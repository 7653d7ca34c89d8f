// Builds projectiles from the records of assets/weapons/projectiles.json, and what their hits leave behind.
#pragma once

#include <array>

#include "engine/data/data.h"
#include "engine/math/color.h"
#include "engine/scene/template.h"

namespace Drevolt::Arsenal {

/// Each team bleeds its own colour, in the air and on the ground.
inline constexpr std::array kBloodColors{Color::Hex(0x2A56C8), Color::Hex(0xC4561C)};

void RegisterProjectiles();
/// By name, or from a record that is "like" a named one.
Template ProjectileTemplate(const Data& nameOrRecord);

} // namespace Drevolt::Arsenal
