#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/context/EngineContext.h"
#include "engine/core/ObjectId.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWait.h"

namespace engine {

// Runs the stepwise routines of one engine. The engine ticks it once per frame, after every
// component's Update, and stops a component's routines when it is disabled, deactivated or
// destroyed.
//
// Timing rules:
// - Start runs the routine's first step at once, up to its first suspension.
// - A routine is resumed at most once per Tick, in start order. Whatever suspends during a Tick
//   (a resumed routine, or one started by it) is first looked at in the next Tick. Whatever
//   suspends between two Ticks (Start, Update, test code between frames) belongs to the frame
//   whose Tick comes next, so it is first looked at in the Tick after that one: NextFrame always
//   means "the next frame". A routine started in LateUpdate therefore resumes one frame later
//   than "next".
// - WaitForSeconds(s) adds each Tick's scaled delta, from the first Tick that looks at it, and
//   resumes in the Tick where the sum reaches s; at time scale 0 it stands still. Thus a 1 s wait
//   started in frame 0 at 60 fps resumes in frame 60, and WaitForSeconds(0) equals NextFrame.
//   WaitForSecondsRealtime does the same with the unscaled delta, the real time elapsed (a stalled
//   frame counts in full: only the scaled delta is capped). The sum is kept in double and compared
//   with a 10 us tolerance so that n frames of 1/n s make exactly 1 s despite float deltas.
// - WaitUntil checks its predicate in each Tick from the first that looks at it; the routine
//   resumes in the Tick where it holds (so at least one frame passes even if it already holds).
// - A child routine that finishes resumes its parent at once, in the same step.
// - Stopping a routine destroys its frame and its children's at once, unless it is running (it
//   stopped itself, or stopped the routine that started it): then it is destroyed when it next
//   suspends or returns. Starting and stopping routines from inside routines, during a Tick, is
//   safe; a routine started during a Tick waits for the next one like any other.
//
// The bookkeeping is slots with generation-checked ids (a freed frame's address is often reused
// by the next one, so nothing is keyed by address); Tick allocates nothing once warm.
class RoutineScheduler {
public:
    static constexpr size_t INITIAL_CAPACITY = 256;

    static RoutineScheduler& Current();
    static bool HasCurrent() { return EngineContext::Current().Routines != nullptr; }
    // The engine makes its scheduler current while it is the current engine.
    static void SetCurrent(RoutineScheduler* scheduler) { EngineContext::Current().Routines = scheduler; }

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // `owner` is the component the routine belongs to (empty for engine-level routines). An empty
    // or finished routine gives an empty handle; so does one that ends within its first step.
    RoutineHandle Start(Routine routine, ObjectId owner = {});
    void Stop(const RoutineHandle& handle);
    // Stops `handle` only if it belongs to `owner`.
    void Stop(const RoutineHandle& handle, ObjectId owner);
    void StopAll(ObjectId owner);
    void StopAll();

    bool IsRunning(const RoutineHandle& handle) const;
    size_t RunningCount() const { return _running; }

    // One frame's resumption, with Time::Current()'s deltas.
    void Tick();
    void Tick(float scaledDelta, float unscaledDelta);

private:
    friend class Routine::promise_type;

    struct Task {
        Routine Root;
        std::coroutine_handle<> Leaf;  // the suspended innermost frame; empty while running
        RoutineWait Wait;
        double Elapsed = 0.0;
        uint64_t FirstTick = 0;  // the first Tick that looks at the wait
        ObjectId Owner;
        uint32_t Generation = 1;
        bool Live = false;
        bool Running = false;
        bool StopRequested = false;
    };

    void Park(const RoutineHandle& task, std::coroutine_handle<> leaf, const RoutineWait& wait);
    Task* Find(const RoutineHandle& handle);
    const Task* Find(const RoutineHandle& handle) const;
    RoutineHandle Allocate(Routine root, ObjectId owner);
    bool IsDue(Task& task, float scaledDelta, float unscaledDelta) const;
    void Resume(const RoutineHandle& handle, std::coroutine_handle<> frame);
    void AfterStep(const RoutineHandle& handle);
    void Release(uint32_t index);
    void CompactOrder();

    std::vector<Task> _tasks;
    std::vector<uint32_t> _free;
    std::vector<RoutineHandle> _order;  // start order; stale entries are skipped, then compacted
    uint64_t _tick = 0;
    size_t _running = 0;
    bool _inTick = false;
};

}  // namespace engine
