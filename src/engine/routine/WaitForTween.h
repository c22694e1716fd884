#pragma once
#include <coroutine>

#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// `co_await WaitForTween(tween);` resumes in the first later frame whose routine step finds the
// tween (or sequence) no longer active: completed or killed. Routines step before tweens advance,
// so a tween that completes in frame n resumes its waiter in frame n + 1. An inert handle waits
// one frame, like any wait.
class WaitForTween {
public:
    explicit WaitForTween(TweenHandle tween) : _tween(tween) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) {
        routine.promise().Park(routine, RoutineWait::Condition(&IsOver, this));
    }
    void await_resume() const noexcept {}

private:
    static bool IsOver(void* self) { return !static_cast<WaitForTween*>(self)->_tween.IsActive(); }

    TweenHandle _tween;
};

}  // namespace engine
