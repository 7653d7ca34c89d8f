/*
 * Turns the enabled flag and the object's active state into lifecycle hooks, and keeps the
 * component's routines and delayed calls. `RefreshRunning` compares the state now due with the
 * last one, so repeating it without a change calls no hook.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_tree.h"
#include "engine/scene/timeline.h"

namespace Drevolt {

void Component::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled && created_)
        RefreshRunning();
}

void Component::RefreshRunning() {
    if (destroyed_)
        return;
    // The flag is set before the hook runs, so a `SetEnabled` inside `OnCreate` cannot create
    // twice. Whether to run is worked out afterwards and takes such a change into account. A
    // disabled component is still created.
    if (object_->IsActive() && !std::exchange(created_, true))
        OnCreate();
    const bool shouldRun = enabled_ && object_->IsActive();
    if (std::exchange(running_, shouldRun) == shouldRun)
        return;
    if (shouldRun) {
        GetService<SceneTree>().Enlist(*this);
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::Remove() { GetService<SceneTree>().Doom(*this); }

void Component::WatchMoves() {
    object_->moveWatchers_.push_back(this);
    object_->InWorld(); // a stale pose would swallow the first move
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->IsActive())
        return {};
    std::erase_if(routines_, [](const auto& state) { return state->ended; });
    // `state` is a shared copy, not a reference into the list: the routine may start or stop
    // others during its first run.
    const auto state = routines_.emplace_back(GetService<Timeline>().Adopt(std::move(routine)));
    Timeline::Resume(*state);
    return RoutineHandle(state);
}

void Component::StopRoutines() {
    // The list is emptied before the loop, so a routine that is being stopped cannot disturb it.
    for (const auto& state : std::exchange(routines_, {}))
        state->Stop();
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    InvokeRepeating(std::move(name), delay, 0, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call) {
    Timeline& timeline = GetService<Timeline>();
    std::erase_if(invocations_, [](const auto& invocation) { return invocation->ended; });
    timeline.Schedule(invocations_.emplace_back(
        std::make_shared<Invocation>(Invocation{std::move(name), std::move(call), timeline.now + delay, interval})));
}

void Component::CancelInvoke(std::string_view name) {
    // Calls are only marked here; the next `InvokeRepeating` erases the ended ones.
    for (const auto& invocation : invocations_)
        invocation->ended |= invocation->name == name;
}

void Component::CancelInvokes() {
    for (const auto& invocation : std::exchange(invocations_, {}))
        invocation->ended = true;
}

bool Component::IsInvoking(std::string_view name) const {
    return std::ranges::any_of(invocations_, [&](const auto& it) { return !it->ended && it->name == name; });
}

} // namespace Drevolt
