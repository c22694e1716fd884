#pragma once
#include <coroutine>

#include "engine/routine/Routine.h"

namespace engine {

// `co_await NextFrame();` resumes in the next frame's routine step.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Park(routine, RoutineWait::NextFrame());
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
