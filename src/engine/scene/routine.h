// Routines: coroutines that a component starts and the frame resumes.
//
//     Routine Lamp::Flicker() {
//         while (true) {
//             co_await WaitSeconds(flickerPeriod);
//             Toggle();
//         }
//     }
//
// g++ 12 miscompiles these without a warning, so never write them inside a `co_await` expression: an aggregate
// temporary, a lambda that captures by value, a `?:`. Name the value first. Take parameters by value.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace Drevolt {

struct RoutineState;

/// Start one with `Component::StartRoutine`, or `co_await` it to run it as a step of the current routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame finished) noexcept { return finished.promise().caller; }
        };
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        RoutineState* state = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_)
            frame_.destroy();
    }

    bool await_ready() const { return false; }
    Frame await_suspend(Frame caller) {
        frame_.promise().state = caller.promise().state;
        frame_.promise().caller = caller;
        return frame_;
    }
    void await_resume() const {}

private:
    friend class Timeline;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

/// What a routine waits for; made by the functions below.
class [[nodiscard]] Wait {
public:
    enum class Kind { Frame, GameTime, RealTime, Condition, PhysicsStep, EndOfFrame };

    explicit Wait(Kind kind, float seconds = 0, std::function<bool()> condition = {})
        : kind_(kind), seconds_(seconds), condition_(std::move(condition)) {}

    bool await_ready() const { return kind_ == Kind::Condition && condition_(); }
    void await_suspend(Routine::Frame frame);
    void await_resume() const {}

private:
    Kind kind_;
    float seconds_;
    std::function<bool()> condition_;
};

inline Wait NextFrame() { return Wait(Wait::Kind::Frame); }
inline Wait NextPhysicsStep() { return Wait(Wait::Kind::PhysicsStep); }
inline Wait EndOfFrame() { return Wait(Wait::Kind::EndOfFrame); }
/// Both wait at least until the next frame.
inline Wait WaitSeconds(float seconds) { return Wait(Wait::Kind::GameTime, seconds); }
inline Wait WaitRealSeconds(float seconds) { return Wait(Wait::Kind::RealTime, seconds); }
/// Asks at once, then every frame. Capture by reference.
inline Wait WaitUntil(std::function<bool()> condition) { return Wait(Wait::Kind::Condition, 0, std::move(condition)); }

/// A started routine. An empty handle counts as ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;
    /// `co_await handle.Ended()` returns at once when the routine has ended or was stopped.
    Wait Ended() const;

private:
    std::weak_ptr<RoutineState> state_;
};

} // namespace Drevolt
