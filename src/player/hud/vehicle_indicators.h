// Components that turn the marks of a vehicle's instruments.
#pragma once

#include "engine/physics/rigid_body.h"

namespace Drevolt {

/// Follows its parent's pitch and heading, but stays level in roll.
class HUDAngleHelper : public Component {
    void OnLateFrame() override { Self().SetEuler(Self().Parent()->Euler() * Vec3{1, 1, 0}); }
};

/// Follows its parent's heading alone.
class HUDHelper : public Component {
    void OnLateFrame() override { Self().SetEuler(Self().Parent()->Euler() * kUp); }
};

/// Points where the vehicle is going.
class HUDDirectionHelper : public Component {
    void OnCreate() override { body_ = Self().GetInParents<RigidBody>(); }
    void OnLateFrame() override {
        constexpr float kLeastSpeed = 0.2f, kTurnRate = 200; // m/s, degrees a second
        const Vec3 velocity = body_->Velocity();
        const Quat target =
            Length(velocity) > kLeastSpeed ? LookRotation(velocity, Self().Up()) : Self().Parent()->Rotation();
        Self().SetRotation(RotateTowards(Rotation(), target, kTurnRate * Time::Delta()));
    }

    Ref<RigidBody> body_;
};

/// Shows the hull's heading as seen from the turret.
class HullIndicatorGUI : public Component {
public:
    Ref<Object> hull, other;

private:
    void OnFrame() override { Self().SetLocalEuler(ToEuler(hull->Rotation() * Inverse(other->Rotation())) * kUp); }
};

} // namespace Drevolt
