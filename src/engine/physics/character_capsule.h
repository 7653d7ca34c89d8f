// An upright capsule, centred on its object, that walks: it slides along walls, climbs steps and gentle slopes, and
// knows when it stands. It is stopped by whatever its object's layer collides with, its own children excepted.
// Nothing is stopped by it and no cast hits it. Whatever a move touches is reported to its object's `OnContact`.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

struct CapsuleTouches {
    bool sides = false;
    bool above = false;
    bool below = false;

    bool OnlyBelow() const { return below && !sides && !above; }
};

class CharacterCapsule final : public Component {
public:
    CharacterCapsule() { WakeEarly(); }

    float radius = 0.25f;    ///< m
    float height = 1.8f;     ///< m, both caps included; it grows and shrinks about the centre
    float stepHeight = 0.3f; ///< m
    float slopeLimit = 50;   ///< degrees

    /// Moves as far as the surroundings allow. Gravity is the caller's. Does nothing while disabled.
    CapsuleTouches Move(Vec3 motion);
    bool IsGrounded() const { return touches_.below; } ///< after the last move
    CapsuleTouches Touches() const { return touches_; }
    Vec3 Velocity() const { return velocity_; } ///< what the last move really covered, in m/s

private:
    void OnDisable() override;

    CapsuleTouches touches_;
    Vec3 velocity_;
    float footing_ = 0;      ///< m from the capsule's lowest point up to the point that it stands on
    bool justPlaced_ = true; ///< not moved since it was switched on
};

} // namespace Drevolt
