/*
 * Runs functions of eased progress over time. Each tween is a `State` shared by its handles and
 * the list in `Tweens`, which `RunTweens` advances once a frame. A null `owner` is the one mark of
 * an ended tween, whether it finished, was killed or lost its owner; ended entries leave the list
 * after the pass, so callbacks may kill tweens freely.
 */
#include "engine/scene/tween.h"

#include "engine/scene/timeline.h"

namespace Drevolt {

struct Tween::State {
    Owner owner; ///< null once it has ended
    float seconds = 0;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    Ease ease = Ease::OutQuad;
    float elapsed = 0; ///< negative during the delay
    bool unscaled = false;
    int passes = 1;
    bool backAndForth = false;

    void Advance();
};

namespace {

struct Tweens : Service {
    std::vector<std::shared_ptr<Tween::State>> running;
};

} // namespace

float Eased(Ease ease, float t) {
    constexpr float kOvershoot = 1.70158f;
    const float left = 1 - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - left * left;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * left * left;
    case Ease::OutCubic: return 1 - left * left * left;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    // Rises above 1 before settling: t = 0.5 gives about 1.088, so a setter must accept values
    // past the target.
    case Ease::OutBack: return 1 + left * left * (kOvershoot - (kOvershoot + 1) * left);
    }
    return t;
}

void Tween::State::Advance() {
    elapsed += unscaled ? Time::RealDelta() : Time::Delta();
    if (elapsed < 0)
        return;
    // A duration of zero finishes on the first advance after the delay, even when repeating
    // forever, and so never reaches the divisions below. The slack makes up for rounding in the
    // summed frame times.
    const bool finished = seconds <= 0 || (passes != kForever && elapsed + 1e-5f >= seconds * float(passes));
    const int pass = finished ? std::max(passes - 1, 0) : int(elapsed / seconds);
    const float progress = finished ? 1 : elapsed / seconds - float(pass);
    // With 0.5 s a pass, 0.7 s elapsed is pass 1 at progress 0.4, which back and forth turns into
    // 0.6. An even number of such passes therefore ends at 0, where it began.
    apply(Eased(ease, backAndForth && pass % 2 == 1 ? 1 - progress : progress));
    // If `apply` killed the tween, the owner is already null and `onComplete` stays silent.
    // Clearing it first also means `IsRunning` is false inside the callback.
    if (finished && std::exchange(owner, nullptr) && onComplete)
        onComplete();
}

void RunTweens() {
    auto& running = GetService<Tweens>().running;
    // Tweens started by a callback lie beyond `count` and first advance in the next pass.
    for (std::size_t i = 0, count = running.size(); i < count; ++i)
        if (running[i]->owner)
            running[i]->Advance();
    std::erase_if(running, [](const auto& state) { return !state->owner; });
}

Tween Tween::Run(Owner owner, float seconds, std::function<void(float)> apply) {
    Tween tween;
    tween.state_ = std::make_shared<State>(State{owner, seconds, std::move(apply)});
    GetService<Tweens>().running.push_back(tween.state_);
    return tween;
}

Tween Tween::Move(Object& object, Vec3 position, float seconds) {
    // The start is read now, not when a delay ends. The setter holds a plain reference to the
    // object, which works because the object is also the owner and ends the tween with it.
    return To(object, object.Position(), position, seconds, [&object](Vec3 p) { object.SetPosition(p); });
}

Tween Tween::MoveLocal(Object& object, Vec3 position, float seconds) {
    return To(object, object.LocalPosition(), position, seconds, [&object](Vec3 p) { object.SetLocalPosition(p); });
}

Tween Tween::Scale(Object& object, Vec3 scale, float seconds) {
    return To(object, object.LocalScale(), scale, seconds, [&object](Vec3 s) { object.SetLocalScale(s); });
}

Tween Tween::Turn(Object& object, Quat rotation, float seconds) {
    const Quat from = object.Rotation();
    // Slerp keeps the rotation a unit quaternion, which the straight blend in `To` would not.
    return Run(object, seconds, [=, &object](float t) { object.SetRotation(Slerp(from, rotation, t)); });
}

Tween Tween::TurnLocal(Object& object, Quat rotation, float seconds) {
    const Quat from = object.LocalRotation();
    return Run(object, seconds, [=, &object](float t) { object.SetLocalRotation(Slerp(from, rotation, t)); });
}

void Tween::KillAllOf(Owner owner) {
    for (const auto& state : GetService<Tweens>().running)
        if (state->owner == owner)
            state->owner = nullptr;
}

Tween& Tween::With(Ease ease) {
    state_->ease = ease;
    return *this;
}

Tween& Tween::Delay(float seconds) {
    // Replaces the elapsed time, so the delay comes once, before the first pass, and a second call
    // does not add to it.
    state_->elapsed = -seconds;
    return *this;
}

Tween& Tween::Unscaled() {
    state_->unscaled = true;
    return *this;
}

Tween& Tween::Repeat(int passes, bool backAndForth) {
    state_->passes = passes;
    state_->backAndForth = backAndForth;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    state_->onComplete = std::move(call);
    return *this;
}

bool Tween::IsRunning() const { return state_ && state_->owner; }

void Tween::Kill() {
    if (state_)
        state_->owner = nullptr;
}

} // namespace Drevolt
