#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>

#include "engine/routine/RoutineFrames.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWait.h"

namespace engine {

class RoutineScheduler;

// A stepwise routine: a coroutine that suspends on the waits in this folder (NextFrame,
// WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitForTween) or on another routine. Owns its
// frame (move-only); the scheduler takes it over in Start.
//
//     Routine Blink(Ship* ship, int times) {        // parameters by value: the caller's
//         for (int i = 0; i < times; ++i) {         // temporaries die at the first suspension
//             ship->EnableHitFeedback(false);
//             co_await WaitForSecondsRealtime(0.07f);
//             ship->EnableHitFeedback(true);
//             co_await WaitForSecondsRealtime(0.07f);
//         }
//     }
//     Routine EndSequence(...) { co_await Blink(ship, 6); ... }  // child: runs to completion
//
// `co_await child` starts the child at once (its first step runs inside the parent's) and resumes
// the parent the moment the child returns, in the same frame. Stopping the parent destroys the
// child with it. An exception thrown in a child propagates to the parent; one that leaves the
// outermost routine is logged and ends that routine.
//
// g++ 12 miscompiles a full expression that holds a co_await together with a lambda with
// non-trivially-destructible captures or a braced non-trivial temporary: name such values in a
// local first and std::move them in.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !_handle; }
    bool IsDone() const { return _handle && _handle.done(); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset();

    Handle _handle;
};

class Routine::promise_type {
public:
    // Frames come from RoutineFrames, so a warm frame of the game starts routines without the heap.
    static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // The scheduler (or the awaiting parent) runs the first step.
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void return_void() {}
    void unhandled_exception() { _exception = std::current_exception(); }

    // Called by a wait's await_suspend: hands the suspended frame to the scheduler.
    void Park(std::coroutine_handle<> leaf, const RoutineWait& wait);

private:
    friend class Routine;
    friend class RoutineScheduler;

    // A finished child resumes its parent; the outermost routine returns to the scheduler.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
            std::coroutine_handle<> parent = self.promise()._continuation;
            return parent ? parent : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    RoutineScheduler* _scheduler = nullptr;
    RoutineHandle _task;
    std::coroutine_handle<> _continuation;
    std::exception_ptr _exception;
};

}  // namespace engine
