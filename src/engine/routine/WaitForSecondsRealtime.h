#pragma once
#include <coroutine>

#include "engine/routine/Routine.h"

namespace engine {

// `co_await WaitForSecondsRealtime(s);` waits s seconds of unscaled time, so it runs on through a
// time scale of 0 (the "FINISH!" freeze, ad screens). Counting rules in RoutineScheduler.h.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Park(routine, RoutineWait::RealtimeSeconds(_seconds));
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

}  // namespace engine
