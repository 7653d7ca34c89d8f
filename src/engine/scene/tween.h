// Tweens move a value over time and end with their owner.
//
//     Tween::To(this, 0.0f, 1.0f, 0.25f, [this](float v) { bar->SetValue(v); }).Unscaled().OnComplete(...);
#pragma once

#include <functional>
#include <memory>

#include "engine/math/color.h"
#include "engine/scene/object.h"

namespace Drevolt {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InQuint, InOutSine, OutBack };
float Eased(Ease ease, float t);

/// A handle: dropping it leaves the tween running. An empty one counts as ended.
class Tween {
public:
    Tween() = default;

    /// Calls `apply` every frame with the eased progress, last with exactly 1.
    static Tween Run(Owner owner, float seconds, std::function<void(float)> apply);
    template <class T, class Setter> static Tween To(Owner owner, T from, T to, float seconds, Setter set) {
        return Run(owner, seconds, [=](float t) { set(from + (to - from) * t); });
    }
    // From where the object is now.
    static Tween Move(Object& object, Vec3 position, float seconds);
    static Tween MoveLocal(Object& object, Vec3 position, float seconds);
    static Tween Turn(Object& object, Quat rotation, float seconds);
    static Tween TurnLocal(Object& object, Quat rotation, float seconds);
    static Tween Scale(Object& object, Vec3 scale, float seconds);
    static void KillAllOf(Owner owner);

    Tween& With(Ease ease); ///< `OutQuad` unless set
    Tween& Delay(float seconds);
    Tween& Unscaled(); ///< runs on real time, as the interface does
    static constexpr int kForever = -1;
    Tween& Repeat(int passes, bool backAndForth = false);
    Tween& OnComplete(std::function<void()> call);

    bool IsRunning() const;
    void Kill(); ///< stops where it is, without `OnComplete`

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Drevolt
