// On a part of a soldier's ragdoll: a hard landing hurts him.
#pragma once

#include "core/units/unit.h"

namespace Drevolt {

class FalloutDamage : public Component {
public:
    Ref<Unit> GetActor;

private:
    void OnStart() override { GetRigidbody = Get<RigidBody>(); }
    // A contact is reported only after the blow has been absorbed.
    void OnPhysicsStep() override { speed_ = Length(GetRigidbody->Velocity()); }
    void OnContact(const Contact&) override {
        constexpr float kSafeSpeed = 10, kDamageForSpeed = 1.5f;
        if (GetActor->stumble && speed_ > kSafeSpeed)
            GetActor->Damage(kDamageForSpeed * std::exchange(speed_, 0), 0, false, {}, {}, {}, false);
    }

    Ref<RigidBody> GetRigidbody;
    float speed_ = 0; ///< m/s before the last step
};

} // namespace Drevolt
