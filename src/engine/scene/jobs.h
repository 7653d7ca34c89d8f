// Work on other threads, and the way back to the main one. Nothing in the scene tree may be touched from a job.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace Drevolt {

/// Work that runs on a worker thread. Destroying the handle waits for it, so a job that is a member or a routine's
/// local, declared after the data that it uses, ends with its owner.
class Job {
public:
    Job();
    explicit Job(std::function<void()> work);
    /// For work that owns all that it touches, and may take long: destroying the handle leaves it to end alone.
    static Job Unwaited(std::function<void()> work);
    Job(Job&&) noexcept;
    Job& operator=(Job&&) noexcept;
    ~Job();

    /// In a repeatable world this turns true on the frame after the start, waiting for the work if it must.
    bool IsDone();
    void Complete(); ///< blocks, and rethrows what the work threw
    Wait Done() {
        return WaitUntil([this] { return IsDone(); });
    }

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Calls `work` for 0..count-1 across the workers and returns when all are done. May be used inside a job.
void ParallelFor(int count, const std::function<void(int)>& work);

namespace MainThread {

/// From any thread: `call` runs at the start of the next frame. Calls still queued when the world ends are dropped.
void Post(std::function<void()> call);
std::vector<std::function<void()>> TakePosted(); ///< for the world

/// A callback for any thread, which posts `call` with copies of its arguments.
template <class Call> auto Deferred(Call call) {
    return [call](auto... arguments) { Post([=] { call(arguments...); }); };
}

} // namespace MainThread
} // namespace Drevolt
