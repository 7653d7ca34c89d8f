#include "engine/scene/jobs.h"

#include <future>
#include <mutex>
#include <thread>

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_scheduler_observer.h>

#include "engine/platform/fatal_errors.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

std::mutex postedMutex;
std::vector<std::function<void()>> posted;

#ifdef __SANITIZE_THREAD__
// The thread sanitizer cannot see how oneTBB hands work over, and would call every job a race.
void Enqueue(auto work) {
    std::thread([work] {
        FatalErrors::GuardThisThread();
        work();
    }).detach();
}

void Spread(int count, const std::function<void(int)>& work) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&work, i] {
            FatalErrors::GuardThisThread();
            work(i);
        });
}
#else
/// Workers, made by the library, as they join the arena: the crash line needs room on a stack that has run out.
class GuardedArena : tbb::task_scheduler_observer {
public:
    GuardedArena() : tbb::task_scheduler_observer(arena_) {
        arena_.initialize();
        observe(true);
    }
    ~GuardedArena() override { observe(false); }
    GuardedArena(const GuardedArena&) = delete;
    GuardedArena& operator=(const GuardedArena&) = delete;

    tbb::task_arena& operator*() { return arena_; }

private:
    void on_scheduler_entry(bool /*isWorker*/) override { FatalErrors::GuardThisThread(); }

    tbb::task_arena arena_;
};

void Enqueue(auto work) {
    static GuardedArena workers;
    (*workers).enqueue(work);
}

/// An arena of its own, so that a thread that waits for a spread never takes up a long job meanwhile.
void Spread(int count, const std::function<void(int)>& work) {
    static GuardedArena spreading;
    (*spreading).execute([&] { tbb::parallel_for(0, count, work); });
}
#endif

} // namespace

struct Job::State {
    std::future<void> result;
    std::int64_t startFrame = 0;
    bool waitsAtTheEnd = true;

    ~State() {
        if (waitsAtTheEnd && result.valid())
            result.wait();
    }
};

Job::Job() = default;
Job::Job(Job&&) noexcept = default;
Job& Job::operator=(Job&&) noexcept = default;
Job::~Job() = default;

Job::Job(std::function<void()> work) : state_(std::make_unique<State>()) {
    const auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    state_->result = task->get_future();
    state_->startFrame = World::Exists() ? Time::FrameCount() : 0;
    Enqueue([task] { (*task)(); });
}

Job Job::Unwaited(std::function<void()> work) {
    Job job(std::move(work));
    job.state_->waitsAtTheEnd = false;
    return job;
}

bool Job::IsDone() {
    if (!state_)
        return true;
    const bool due = World::Current().Config().repeatable
                         ? Time::FrameCount() > state_->startFrame
                         : state_->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (due)
        Complete();
    return due;
}

void Job::Complete() {
    if (const auto state = std::move(state_))
        state->result.get();
}

void ParallelFor(int count, const std::function<void(int)>& work) { Spread(count, work); }

void MainThread::Post(std::function<void()> call) {
    const std::scoped_lock lock(postedMutex);
    posted.push_back(std::move(call));
}

std::vector<std::function<void()>> MainThread::TakePosted() {
    const std::scoped_lock lock(postedMutex);
    return std::exchange(posted, {});
}

} // namespace Drevolt
