/*
 * Moves, destroys and chains coroutine frames: an awaited Routine takes on its parent's scheduler
 * and task, runs, and hands its exception back on resumption, while Park forwards a wait to that
 * scheduler.
 */
#include "engine/routine/Routine.h"

#include <cassert>
#include <utility>

#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

void Routine::Reset() {
    // Destroying a suspended frame also destroys the child routine it awaits.
    if (_handle) std::exchange(_handle, {}).destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _handle.promise();
    const promise_type& self = parent.promise();
    // The child shares the parent's task, so a wait inside it parks the innermost frame under the
    // outermost routine's slot; _continuation lets its final suspend return to the parent.
    child._scheduler = self._scheduler;
    child._task = self._task;
    child._continuation = parent;
    return _handle;  // run the child's first step now
}

void Routine::await_resume() const {
    if (_handle && _handle.promise()._exception) std::rethrow_exception(_handle.promise()._exception);
}

void Routine::promise_type::Park(std::coroutine_handle<> leaf, const RoutineWait& wait) {
    assert(_scheduler && "a routine waits outside any scheduler");
    _scheduler->Park(_task, leaf, wait);
}

}  // namespace engine
