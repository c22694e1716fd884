#pragma once
#include <coroutine>

#include "engine/routine/Routine.h"

namespace engine {

// `co_await WaitForSeconds(s);` waits s seconds of scaled time: it stands still at time scale 0.
// Counting rules in RoutineScheduler.h.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Park(routine, RoutineWait::ScaledSeconds(_seconds));
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

}  // namespace engine
