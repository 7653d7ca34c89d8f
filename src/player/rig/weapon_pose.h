// Carries the weapon in the player's hands between the hip, the sights and the sprint.
#pragma once

#include "engine/scene/tween.h"

namespace Drevolt {

class Weapon;

class WeaponPose {
public:
    enum class Stance { Hip, Aimed, Running };

    /// Starts the move unless this weapon is already in that stance or on its way there.
    void Hold(Weapon* weapon, Stance stance);
    bool IsMoving() const { return move_.IsRunning(); }

private:
    Ref<Weapon> weapon_;
    Stance stance_ = Stance::Hip;
    Tween move_;
};

} // namespace Drevolt
