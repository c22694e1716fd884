#pragma once
#include <coroutine>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineWait.h"

namespace engine {

// `co_await` on one waits a number of seconds of the clock that WAIT_FOR counts in: the awaiter
// behind WaitForSeconds and WaitForSecondsRealtime. Counting rules in RoutineScheduler.h.
template <RoutineWait (*WAIT_FOR)(float seconds)>
class WaitForTime {
public:
    explicit WaitForTime(float seconds) : _seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { routine.promise().Park(routine, WAIT_FOR(_seconds)); }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

}  // namespace engine
