// Gear that is switched on and off where it is, instead of being drawn.
#pragma once

#include "combat/weapons/weapon.h"

namespace Drevolt {

class ToggleableItem : public Weapon {
public:
    bool IsToggleable() const override { return true; }
    void CullFpsObjects() override {}
    void load() override {}
    void unload() override {}
    virtual void Toggle() {}
};

} // namespace Drevolt
