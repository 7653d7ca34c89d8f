// Gear that is switched on and off where it is, instead of being drawn.
#pragma once

#include "combat/weapons/weapon.h"

namespace Drevolt {

class ToggleableItem : public Weapon {
public:
    bool IsToggleable() const override { return true; }
    virtual void Toggle() = 0;
};

} // namespace Drevolt
