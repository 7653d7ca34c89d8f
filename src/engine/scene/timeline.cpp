/*
 * Moves the clocks on and runs the invocations and coroutines that wait for them. `World::Step`
 * calls `Advance` once, takes physics steps until none is due, then runs invocations and routines.
 * A routine suspends through `Wait::await_suspend`, which notes in its `RoutineState` what it
 * waits for; the resume passes read that note.
 */
#include "engine/scene/timeline.h"

namespace Drevolt {
namespace {

/// Sixty frames of 1/60 s must count as a second, whichever way they round.
constexpr double kSlack = 1e-5;

Timeline& TheTimeline() { return GetService<Timeline>(); }

} // namespace

float Time::Now() { return float(TheTimeline().now); }
float Time::Delta() { return TheTimeline().inPhysicsStep ? kPhysicsStep : TheTimeline().delta; }
float Time::RealNow() { return float(TheTimeline().realNow); }
float Time::RealDelta() { return TheTimeline().realDelta; }
std::int64_t Time::FrameCount() { return TheTimeline().frame; }
float Time::SincePhysicsStep() { return TheTimeline().PhysicsBacklog(); }
float Time::Scale() { return TheTimeline().scale; }
void Time::SetScale(float scale) { TheTimeline().scale = scale; }
void Time::SetSuspended(bool suspended) { TheTimeline().suspended = suspended; }

void Timeline::Advance(float realSeconds) {
    ++frame;
    realDelta = realSeconds;
    realNow += realDelta;
    // The limit applies before the scale: 0.25 real seconds at scale 2 make 0.2 s of game time, or
    // twelve physics steps, while `realNow` moves by the full 0.25.
    delta = suspended ? 0 : std::min(realSeconds, Time::kLongestFrame) * scale;
    now += delta;
    physicsBacklog_ += delta;
}

bool Timeline::TakePhysicsStep() {
    // The call that returns false also clears `inPhysicsStep`, so callers must loop until then or
    // `Time::Delta` keeps giving the physics step.
    inPhysicsStep = physicsBacklog_ + kSlack >= Time::kPhysicsStep;
    if (inPhysicsStep)
        physicsBacklog_ -= Time::kPhysicsStep;
    return inPhysicsStep;
}

void Timeline::RunInvocations() {
    // The count is fixed first, so an invocation scheduled by a call waits for the next pass.
    // Indexing survives the vector growing meanwhile.
    for (std::size_t i = 0, count = invocations_.size(); i < count; ++i) {
        Invocation& invocation = *invocations_[i];
        if (invocation.ended || now + kSlack < invocation.due)
            continue;
        invocation.ended = invocation.interval <= 0;
        // Counted from the due time, not from `now`, so lateness does not add up: due at 0.5 with
        // interval 0.5 and called at 0.52, it is next due at 1.0. An invocation that has fallen
        // behind catches up by one call a frame.
        invocation.due += invocation.interval;
        invocation.call();
    }
    std::erase_if(invocations_, [](const auto& invocation) { return invocation->ended; });
}

std::shared_ptr<RoutineState> Timeline::Adopt(Routine routine) {
    auto state = std::make_shared<RoutineState>();
    routine.frame_.promise().state = state.get();
    state->next = routine.frame_;
    state->routine = std::move(routine);
    routines_.push_back(state);
    return state;
}

void Timeline::Resume(RoutineState& state) {
    state.executing = true;
    state.next.resume();
    state.executing = false;
    // The outermost frame tells whether the routine is over; `next` may be a nested one.
    if (state.ended || state.routine.frame_.done())
        state.Stop();
}

void Timeline::ResumeIf(const std::function<bool(const RoutineState&)>& isDue) {
    for (std::size_t i = 0, count = routines_.size(); i < count; ++i)
        if (RoutineState& state = *routines_[i]; !state.ended && isDue(state))
            Resume(state);
    std::erase_if(routines_, [](const auto& state) { return state->ended; });
}

void Timeline::ResumeAfterFrameHooks() {
    ResumeIf([this](const RoutineState& state) {
        // A wait begun in this frame lasts at least until the next, even one of zero seconds.
        if (state.waitingSince == frame)
            return false;
        switch (state.waitsFor) {
        case Wait::Kind::Frame: return true;
        case Wait::Kind::GameTime: return now + kSlack >= state.until;
        case Wait::Kind::RealTime: return realNow + kSlack >= state.until;
        case Wait::Kind::Condition: return state.condition();
        default: return false;
        }
    });
}

void Timeline::ResumeThoseWaitingFor(Wait::Kind kind) {
    // The frame number is not compared here, so a routine can wait for several physics steps
    // within one frame.
    ResumeIf([kind](const RoutineState& state) { return state.waitsFor == kind; });
}

void RoutineState::Stop() {
    ended = true;
    if (executing)
        return; // its frame is on the stack; `Resume` frees it at the next wait
    condition = {};
    routine = {};
}

void Wait::await_suspend(Routine::Frame frame) {
    const Timeline& timeline = TheTimeline();
    RoutineState& state = *frame.promise().state;
    state.next = frame;
    state.waitsFor = kind_;
    state.waitingSince = timeline.frame;
    state.until = (kind_ == Kind::RealTime ? timeline.realNow : timeline.now) + seconds_;
    state.condition = std::move(condition_);
}

bool RoutineHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && !state->ended;
}

void RoutineHandle::Stop() const {
    if (const auto state = state_.lock())
        state->Stop();
}

Wait RoutineHandle::Ended() const {
    // The handle is captured by value, since the wait may outlive the one it was asked of.
    return WaitUntil([handle = *this] { return !handle.IsRunning(); });
}

} // namespace Drevolt
