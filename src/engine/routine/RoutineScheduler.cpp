/*
 * Keeps routines in reusable slots and advances them step by step. Start puts a frame into a slot
 * and runs it at once; a wait inside it calls Park, which records the innermost frame, and a later
 * Tick that finds the wait due resumes that frame. Resume and AfterStep surround each step and
 * decide whether the slot stays or goes to Release. Resumed code may call back in and grow the
 * vectors, so slots are read again by index afterwards, and _order shrinks only at the end of
 * Tick.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Float frame deltas summed over many frames drift by a few ulps; a wait must not slip a frame.
constexpr double TIME_TOLERANCE = 1e-5;

void LogEscapedException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception of unknown type");
    }
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::HasCurrent() && RoutineScheduler::Current().IsRunning(*this);
}

RoutineScheduler& RoutineScheduler::Current() {
    return EngineContext::Require(&EngineContext::Routines);
}

RoutineScheduler::RoutineScheduler() {
    _tasks.reserve(INITIAL_CAPACITY);
    _free.reserve(INITIAL_CAPACITY);
    _order.reserve(INITIAL_CAPACITY);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (EngineContext::Current().Routines == this) EngineContext::Current().Routines = nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
    if (routine.IsEmpty() || routine.IsDone()) return {};
    const RoutineHandle handle = Allocate(std::move(routine), owner);
    // Copied by value: the first step may grow _tasks and move the slot, but the coroutine frame
    // itself stays put. Its promise needs the scheduler and task before that step, since Park
    // reads them.
    Routine::Handle frame = _tasks[handle._index].Root._handle;
    frame.promise()._scheduler = this;
    frame.promise()._task = handle;
    Resume(handle, frame);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    Task* task = Find(handle);
    if (!task) return;
    // A running frame cannot be destroyed under its own feet; AfterStep does it.
    if (task->Running)
        task->StopRequested = true;
    else
        Release(handle._index);
}

void RoutineScheduler::Stop(const RoutineHandle& handle, ObjectId owner) {
    const Task* task = Find(handle);
    if (task && task->Owner == owner) Stop(handle);
}

void RoutineScheduler::StopAll(ObjectId owner) {
    // Index loop: a destroyed frame's locals may start or stop routines.
    for (size_t i = 0; i < _order.size(); ++i) {
        const RoutineHandle handle = _order[i];
        const Task* task = Find(handle);
        if (task && task->Owner == owner) Stop(handle);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < _order.size(); ++i) {
        const RoutineHandle handle = _order[i];
        Stop(handle);
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const Task* task = Find(handle);
    return task && !task->StopRequested;
}

void RoutineScheduler::Tick() {
    const Time& time = Time::Current();
    Tick(time.DeltaTime(), time.UnscaledDeltaTime());
}

void RoutineScheduler::Tick(float scaledDelta, float unscaledDelta) {
    assert(!_inTick && "Tick is not reentrant");
    ++_tick;
    _inTick = true;
    // Routines started during this Tick are appended and wait for the next one.
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        const RoutineHandle handle = _order[i];
        Task* task = Find(handle);
        if (!task || !task->Leaf || task->FirstTick > _tick) continue;
        // A predicate may stop its own routine: keep the frame alive until it returns.
        task->Running = true;
        const bool due = IsDue(*task, scaledDelta, unscaledDelta);
        // The predicate may have started a routine and reallocated _tasks, so the pointer is
        // fetched again. The slot cannot have been reused meanwhile, because Running made any stop
        // wait.
        task = &_tasks[handle._index];
        task->Running = false;
        if (task->StopRequested)
            Release(handle._index);
        else if (due)
            Resume(handle, std::exchange(task->Leaf, {}));
    }
    _inTick = false;
    CompactOrder();
}

void RoutineScheduler::Park(const RoutineHandle& task, std::coroutine_handle<> leaf,
                            const RoutineWait& wait) {
    Task* parked = Find(task);
    assert(parked && parked->Running && "a wait parked for a routine that is not running");
    parked->Leaf = leaf;
    parked->Wait = wait;
    parked->Elapsed = 0.0;
    // Inside a Tick the next one may look at the wait; between Ticks the coming one still belongs
    // to the current frame and is skipped. With _tick at 7, a wait parked during the Tick gets 8,
    // while one parked after it gets 9, so Tick 8 passes over it.
    parked->FirstTick = _tick + (_inTick ? 1 : 2);
}

RoutineScheduler::Task* RoutineScheduler::Find(const RoutineHandle& handle) {
    return const_cast<Task*>(std::as_const(*this).Find(handle));
}

const RoutineScheduler::Task* RoutineScheduler::Find(const RoutineHandle& handle) const {
    if (handle.IsEmpty() || handle._index >= _tasks.size()) return nullptr;
    const Task& task = _tasks[handle._index];
    // Release advances the generation, so a handle from the slot's earlier use fails here even
    // when the slot is live again.
    return task.Live && task.Generation == handle._generation ? &task : nullptr;
}

RoutineHandle RoutineScheduler::Allocate(Routine root, ObjectId owner) {
    uint32_t index;
    if (_free.empty()) {
        index = static_cast<uint32_t>(_tasks.size());
        _tasks.emplace_back();
    } else {
        index = _free.back();
        _free.pop_back();
    }
    Task& task = _tasks[index];
    task.Root = std::move(root);
    task.Owner = owner;
    task.Live = true;
    const RoutineHandle handle(index, task.Generation);
    _order.push_back(handle);
    ++_running;
    return handle;
}

bool RoutineScheduler::IsDue(Task& task, float scaledDelta, float unscaledDelta) const {
    switch (task.Wait.WaitKind()) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            task.Elapsed += scaledDelta;
            return task.Elapsed + TIME_TOLERANCE >= task.Wait.Seconds();
        case RoutineWait::Kind::RealtimeSeconds:
            task.Elapsed += unscaledDelta;
            return task.Elapsed + TIME_TOLERANCE >= task.Wait.Seconds();
        case RoutineWait::Kind::Condition:
            return task.Wait.IsMet();
    }
    return true;
}

void RoutineScheduler::Resume(const RoutineHandle& handle, std::coroutine_handle<> frame) {
    _tasks[handle._index].Running = true;
    frame.resume();
    AfterStep(handle);
}

void RoutineScheduler::AfterStep(const RoutineHandle& handle) {
    // Re-read: the step may have started routines and grown the table.
    Task& task = _tasks[handle._index];
    task.Running = false;
    // Checked before StopRequested, so an escaped exception is logged even if the routine was also
    // asked to stop. The exception is held in the frame, so logging has to precede Release.
    if (task.Root.IsDone()) {
        if (const std::exception_ptr& e = task.Root._handle.promise()._exception) LogEscapedException(e);
        Release(handle._index);
    } else if (task.StopRequested) {
        Release(handle._index);
    } else if (!task.Leaf) {
        // Tick empties Leaf before resuming and a newly allocated slot has none, so an empty Leaf
        // here means that no wait called Park during this step.
        Log::Error("routine suspended on something other than a routine wait; stopped");
        Release(handle._index);
    }
}

// The bookkeeping is finished before root goes out of scope, and only then is the frame destroyed.
// A destructor that starts a routine may therefore be given this same slot, and handles to the
// ended routine already fail.
void RoutineScheduler::Release(uint32_t index) {
    Task& task = _tasks[index];
    // Move the frame out first: destroying it runs its locals' destructors, which may reenter.
    Routine root = std::move(task.Root);
    task.Leaf = {};
    task.Live = false;
    task.Running = false;
    task.StopRequested = false;
    // Generation 0 marks an empty handle, so the counter wraps from its maximum to 1.
    if (++task.Generation == 0) task.Generation = 1;
    _free.push_back(index);
    --_running;
}

void RoutineScheduler::CompactOrder() {
    // Keeps the survivors in start order and also drops handles whose slot now belongs to a newer
    // routine, since their generation differs.
    std::erase_if(_order, [this](const RoutineHandle& handle) { return Find(handle) == nullptr; });
}

}  // namespace engine
