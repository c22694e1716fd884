#pragma once
#include <coroutine>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

// `co_await WaitUntil(predicate);` resumes in the first later frame whose routine step finds
// predicate() true. The predicate lives in the awaiter, inside the suspended frame; checking it
// allocates nothing. A predicate with non-trivially-destructible captures must be a named local,
// moved in (g++ 12, see Routine.h):
//
//     auto landed = [target] { return !target || target->IsLanded(); };
//     co_await WaitUntil(std::move(landed));
template <class Predicate>
class WaitUntil {
public:
    explicit WaitUntil(Predicate predicate) : _predicate(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) {
        routine.promise().Park(routine, RoutineWait::Condition(&IsMet, this));
    }
    void await_resume() const noexcept {}

private:
    static bool IsMet(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->_predicate()); }

    Predicate _predicate;
};

}  // namespace engine
