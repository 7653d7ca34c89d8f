// Bends a soldier's arms and legs to the four goals that his animation moves. Goals blend along straight lines, so a
// planted foot stays planted in any mix of strides, and the weapon points dead ahead whatever the hips are doing.
#pragma once

#include <array>

#include "engine/animation/animation_design.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

namespace Drevolt {

class SoldierRig : public Component {
public:
    /// Gives `model`, which holds a soldier's skeleton, its goals, its animator and this component.
    static SoldierRig& AddTo(Object& model);

    Ref<Animator> animator;
    Ref<CapsuleCollider> hitBox; ///< kept as tall as the body; may be missing

    /// Takes one of the graph's poses at once, for a model that never runs.
    void Strike(const std::string& pose);

private:
    struct Limb {
        Ref<Object> upper, lower, end, goal;
        float side = 1; ///< -1 for the left
    };

    void OnCreate() override;
    void OnFrame() override;
    void FollowGoals();
    void Bend(const Limb& limb, Vec3 target, Vec3 jointPoints, Vec3 front);
    Vec3 LeftHandShift();
    void FitHitBox();
    void GoLimp();

    Ref<Object> hips_, spine_, head_;
    std::array<Limb, 2> arms_, legs_;
    Ref<Object> leftGrip_; ///< of the weapon in his hand
    bool limp_ = false;
};

} // namespace Drevolt
