// The engine's side of time: the clocks, and the routines and invocations that wait on them.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Drevolt {

struct RoutineState {
    Routine routine;              ///< empty once it has ended
    std::coroutine_handle<> next; ///< the innermost frame, which is the one that waits
    bool executing = false;
    bool ended = false;
    Wait::Kind waitsFor = Wait::Kind::Frame;
    std::int64_t waitingSince = 0; ///< frame
    double until = 0;
    std::function<bool()> condition;

    void Stop();
};

struct Invocation {
    std::string name;
    std::function<void()> call;
    double due = 0;
    float interval = 0; ///< 0 for a single call
    bool ended = false;
};

class Timeline : public Service {
public:
    void Advance(float realSeconds);
    /// True, and takes one step off the backlog, while a physics step is due.
    bool TakePhysicsStep();
    float PhysicsBacklog() const { return float(physicsBacklog_); }

    std::shared_ptr<RoutineState> Adopt(Routine routine);
    static void Resume(RoutineState& state);
    void Schedule(std::shared_ptr<Invocation> invocation) { invocations_.push_back(std::move(invocation)); }

    void RunInvocations();
    void ResumeAfterFrameHooks();
    void ResumeThoseWaitingFor(Wait::Kind kind);

    double now = 0;
    double realNow = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    bool suspended = false;
    std::int64_t frame = 0;
    bool inPhysicsStep = false;

private:
    void ResumeIf(const std::function<bool(const RoutineState&)>& isDue);

    double physicsBacklog_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<Invocation>> invocations_;
};

void RunTweens();

} // namespace Drevolt
