/*
 * Drives RoutineScheduler directly, without an engine. Routines report through pointers to locals
 * of the test, such as a trace, a counter or a flag set when their frame dies, while Frames calls
 * Tick with chosen scaled and unscaled deltas. Start runs a routine up to its first suspension at
 * once; the next Tick still belongs to the frame it started in and resumes nothing. The expected
 * tick numbers in the tests are therefore one higher than the number of frames waited.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "engine/routine/WaitUntil.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const ObjectId OWNER_A{1, 1};
const ObjectId OWNER_B{2, 1};

using Trace = std::vector<std::string>;

// Sets a flag when the frame holding it is destroyed: proves a stopped routine's frame is gone.
class FrameGuard {
public:
    explicit FrameGuard(bool* destroyed) : _destroyed(destroyed) {}
    ~FrameGuard() { *_destroyed = true; }
    // Copying is ruled out because a copy going out of scope would set the flag too early.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    bool* _destroyed;
};

// The name is taken by value and so lives in the coroutine frame, which outlasts the caller's
// argument. With `steps` 0 it never suspends and ends inside Start.
Routine Stepper(Trace* trace, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        trace->push_back(name + std::to_string(i));
        co_await NextFrame();
    }
    trace->push_back(name + " done");
}

// Never ends by itself. `resumes` counts resumptions only, so it stays 0 after Start.
Routine Guarded(bool* destroyed, int* resumes) {
    FrameGuard guard(destroyed);
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// Resumes after `seconds` and records the Tick it resumed in.
Routine TimedScaled(float seconds, const int* tick, int* resumedAt) {
    // `tick` is read through the pointer after the wait, which gives its value at the moment of
    // resumption.
    co_await WaitForSeconds(seconds);
    *resumedAt = *tick;
}

// The twin of TimedScaled on unscaled time, so both clocks can be compared in one test.
Routine TimedRealtime(float seconds, const int* tick, int* resumedAt) {
    co_await WaitForSecondsRealtime(seconds);
    *resumedAt = *tick;
}

class RoutineSchedulerTest : public ::testing::Test {
protected:
    RoutineScheduler scheduler;
    int tick = 0;

    // A frame's routine step; routines started in the test body belong to the frame of the next
    // one, like routines started from Update.
    void Frames(int count, float scaled = FRAME, float unscaled = FRAME) {
        for (int i = 0; i < count; ++i) {
            // Raised before Tick, so a routine resumed by the first call records 1.
            ++tick;
            scheduler.Tick(scaled, unscaled);
        }
    }
};

// The trace holds a single order for both routines, so it shows who ran first as well as how
// often.
TEST_F(RoutineSchedulerTest, FirstStepRunsInStartAndNextFrameResumesInStartOrder) {
    Trace trace;
    scheduler.Start(Stepper(&trace, "a", 2));
    scheduler.Start(Stepper(&trace, "b", 1));
    EXPECT_EQ(trace, (Trace{"a0", "b0"}));

    Frames(1);  // the frame they were started in
    EXPECT_EQ(trace, (Trace{"a0", "b0"}));
    Frames(1);
    // "a" was started first and resumes first. "b" has one step, so its first resumption ends it.
    EXPECT_EQ(trace, (Trace{"a0", "b0", "a1", "b done"}));
    Frames(1);
    EXPECT_EQ(trace, (Trace{"a0", "b0", "a1", "b done", "a done"}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Routine Spawner(RoutineScheduler* scheduler, Trace* trace) {
    co_await NextFrame();
    trace->push_back("spawner");
    // The start happens inside Tick; the new routine's first step runs right here, before control
    // returns to the spawner.
    scheduler->Start(Stepper(trace, "late", 1));
    co_await NextFrame();
    trace->push_back("spawner done");
}

TEST_F(RoutineSchedulerTest, RoutineStartedDuringTickWaitsForTheNextAndQueuesBehind) {
    Trace trace;
    scheduler.Start(Spawner(&scheduler, &trace));
    scheduler.Start(Stepper(&trace, "b", 3));
    Frames(2);
    // "late0" comes before "b1" because Start runs the first step at once, in the middle of the
    // spawner's turn.
    EXPECT_EQ(trace, (Trace{"b0", "spawner", "late0", "b1"}));
    Frames(1);
    // "late" waited out the tick it was born in and now runs last, behind the routines that were
    // there before it.
    EXPECT_EQ(trace, (Trace{"b0", "spawner", "late0", "b1", "spawner done", "b2", "late done"}));
}

struct TimedCase {
    float Seconds;
    float Delta;
    int ExpectedFrames;  // counted from the frame the wait started in
};

class RoutineTimedWaitTest : public RoutineSchedulerTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(RoutineTimedWaitTest, ResumesInTheFrameWhereSummedDeltasReachTheWait) {
    const TimedCase c = GetParam();
    int scaledAt = -1;
    int realtimeAt = -1;
    scheduler.Start(TimedScaled(c.Seconds, &tick, &scaledAt));
    scheduler.Start(TimedRealtime(c.Seconds, &tick, &realtimeAt));
    Frames(1);  // the start frame
    // One delta short of the expected count: neither routine may have resumed yet.
    Frames(c.ExpectedFrames - 1, c.Delta, c.Delta);
    EXPECT_EQ(scaledAt, -1);
    EXPECT_EQ(realtimeAt, -1);
    Frames(1, c.Delta, c.Delta);
    // Plus one for the start frame, which is tick 1 but adds nothing to the wait: a wait of 60
    // frames resumes at tick 61.
    EXPECT_EQ(scaledAt, c.ExpectedFrames + 1);
    EXPECT_EQ(realtimeAt, c.ExpectedFrames + 1);
}

// Sums of float deltas such as 1/60 or 0.1 need not hit the wait exactly, so these cases also
// require that rounding does not cost an extra frame. A wait of 0 still takes one frame.
INSTANTIATE_TEST_SUITE_P(Frames, RoutineTimedWaitTest,
                         ::testing::Values(TimedCase{1.0f, FRAME, 60}, TimedCase{0.07f, FRAME, 5},
                                           TimedCase{0.5f, 0.1f, 5}, TimedCase{0.2f, 0.02f, 10},
                                           TimedCase{3.0f, 1.0f / 30.0f, 90}, TimedCase{0.0f, FRAME, 1}));

TEST_F(RoutineSchedulerTest, AtTimeScaleZeroRealtimeWaitsGoOnAndScaledOnesFreeze) {
    int scaledAt = -1;
    int realtimeAt = -1;
    scheduler.Start(TimedScaled(1.0f, &tick, &scaledAt));
    scheduler.Start(TimedRealtime(1.0f, &tick, &realtimeAt));
    Frames(1);
    Frames(30);                // half a second of play
    Frames(120, 0.0f, FRAME);  // frozen: scaled delta 0, unscaled time runs
    // The start frame, 30 frames of play and 30 of the frozen ones make tick 61, when one second
    // of unscaled time has passed.
    EXPECT_EQ(realtimeAt, 61);
    EXPECT_EQ(scaledAt, -1);
    Frames(30);  // the other half
    // The scaled wait keeps its half second through the freeze: 1 + 30 + 120 + 30 = 181.
    EXPECT_EQ(scaledAt, 181);
}

TEST_F(RoutineSchedulerTest, WaitUntilChecksEachFrameAndWaitsAtLeastOne) {
    // True from the beginning, so a check made at the start or in the start frame would let the
    // routine through too early.
    auto flag = std::make_shared<bool>(true);
    int checks = 0;
    bool resumed = false;
    // State comes in as parameters and not as captures, because parameters are copied into the
    // coroutine frame while captures stay in the lambda object.
    auto body = [](std::shared_ptr<bool> flag, int* checks, bool* resumed) -> Routine {
        // Non-trivial capture: named local, moved into the wait.
        auto isSet = [flag, checks] {
            ++*checks;
            return *flag;
        };
        co_await WaitUntil(std::move(isSet));
        *resumed = true;
    };
    scheduler.Start(body(flag, &checks, &resumed));
    Frames(1);
    EXPECT_EQ(checks, 0);
    *flag = false;
    Frames(3);
    // One check for each frame, with none skipped and none repeated.
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(resumed);
    *flag = true;
    Frames(1);
    EXPECT_EQ(checks, 4);
    EXPECT_TRUE(resumed);
}

// Two waits after the start, so it ends in the third tick counted from there.
Routine Child(Trace* trace, bool* destroyed) {
    FrameGuard guard(destroyed);
    trace->push_back("child start");
    co_await NextFrame();
    co_await NextFrame();
    trace->push_back("child end");
}

// Awaiting a routine runs it as a child within this one; only the parent is known to the scheduler
// through a handle.
Routine Parent(Trace* trace, bool* childDestroyed) {
    trace->push_back("parent start");
    co_await Child(trace, childDestroyed);
    trace->push_back("parent resumed");
    co_await NextFrame();
    trace->push_back("parent end");
}

// Tick 1 is the start frame, tick 2 ends the child's first wait and tick 3 its second. The parent
// continues in that same tick, with no frame lost between them.
TEST_F(RoutineSchedulerTest, ChildRunsToCompletionThenResumesParentInTheSameFrame) {
    Trace trace;
    bool childDestroyed = false;
    scheduler.Start(Parent(&trace, &childDestroyed));
    EXPECT_EQ(trace, (Trace{"parent start", "child start"}));
    Frames(2);
    EXPECT_EQ(trace.size(), 2u);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"parent start", "child start", "child end", "parent resumed"}));
    // The child's frame is gone although the parent is still suspended further on.
    EXPECT_TRUE(childDestroyed);
    Frames(1);
    EXPECT_EQ(trace.back(), "parent end");
}

TEST_F(RoutineSchedulerTest, StoppingParentDestroysTheAwaitedChild) {
    Trace trace;
    bool childDestroyed = false;
    const RoutineHandle parent = scheduler.Start(Parent(&trace, &childDestroyed));
    Frames(2);
    // Here the child is suspended in its second wait, so stopping the parent has to take the whole
    // chain of frames with it.
    scheduler.Stop(parent);
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(scheduler.IsRunning(parent));
    Frames(3);
    EXPECT_EQ(trace, (Trace{"parent start", "child start"}));
}

// Expected resumptions follow from the frames each routine lived through: the first is stopped
// after two ticks and gets 1, the second after three and gets 2, the third sees all five and gets
// 4.
TEST_F(RoutineSchedulerTest, StopOneAndStopAllOfAnOwner) {
    bool destroyed[3] = {};
    int resumes[3] = {};
    const RoutineHandle a1 = scheduler.Start(Guarded(&destroyed[0], &resumes[0]), OWNER_A);
    const RoutineHandle a2 = scheduler.Start(Guarded(&destroyed[1], &resumes[1]), OWNER_A);
    const RoutineHandle b = scheduler.Start(Guarded(&destroyed[2], &resumes[2]), OWNER_B);
    Frames(2);

    // An owner passed to Stop acts as a filter: a handle of another owner's routine is left alone.
    scheduler.Stop(a1, OWNER_B);  // not B's routine
    EXPECT_TRUE(scheduler.IsRunning(a1));
    scheduler.Stop(a1);
    EXPECT_TRUE(destroyed[0]);
    Frames(1);
    scheduler.StopAll(OWNER_A);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_FALSE(scheduler.IsRunning(a2));
    Frames(2);
    EXPECT_EQ(resumes[0], 1);
    EXPECT_EQ(resumes[1], 2);
    EXPECT_EQ(resumes[2], 4);
    EXPECT_TRUE(scheduler.IsRunning(b));
    EXPECT_EQ(scheduler.RunningCount(), 1u);
}

TEST_F(RoutineSchedulerTest, HandleOfEndedRoutineIsInertEvenAfterItsSlotIsReused) {
    Trace trace;
    const RoutineHandle finished = scheduler.Start(Stepper(&trace, "a", 1));
    Frames(2);
    EXPECT_FALSE(scheduler.IsRunning(finished));

    bool destroyed = false;
    int resumes = 0;
    const RoutineHandle next = scheduler.Start(Guarded(&destroyed, &resumes));
    // The old handle must not reach the routine started after it, even if that one took over its
    // place.
    scheduler.Stop(finished);
    EXPECT_TRUE(scheduler.IsRunning(next));
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(next == finished);

    // A routine that ends in its first step gives an empty handle.
    EXPECT_TRUE(scheduler.Start(Stepper(&trace, "instant", 0)).IsEmpty());
    // A default-constructed Routine holds no coroutine, and starting it is accepted with an empty
    // handle as the result.
    EXPECT_TRUE(scheduler.Start(Routine{}).IsEmpty());
}

TEST_F(RoutineSchedulerTest, StoppedFrameIsNotResumedThroughAReusedAddress) {
    // A freed frame is usually reallocated at the same address; its wait must not carry over.
    int firstAt = -1;
    int secondAt = -1;
    const RoutineHandle first = scheduler.Start(TimedScaled(0.5f, &tick, &firstAt));
    Frames(20);
    scheduler.Stop(first);
    scheduler.Start(TimedScaled(0.5f, &tick, &secondAt));
    Frames(20);
    // The first routine had 19 deltas behind it when it was stopped. If they carried over, the
    // second would resume near tick 32, before this check at tick 40.
    EXPECT_EQ(secondAt, -1);
    Frames(11);
    EXPECT_EQ(firstAt, -1);
    // Started after tick 20, so tick 21 is its start frame and the 30 deltas for 0.5 s end at tick
    // 51.
    EXPECT_EQ(secondAt, 51);
}

// The handle is passed by pointer because it does not exist yet when the routine is created; it is
// read only after the first wait.
Routine SelfStopping(RoutineScheduler* scheduler, const RoutineHandle* self, Trace* trace, bool* destroyed) {
    FrameGuard guard(destroyed);
    co_await NextFrame();
    scheduler->Stop(*self);
    trace->push_back("after stop");  // runs on to the next suspension, like any stopped step
    co_await NextFrame();
    trace->push_back("never");
}

TEST_F(RoutineSchedulerTest, RoutineStoppingItselfEndsAtItsNextSuspension) {
    Trace trace;
    bool destroyed = false;
    RoutineHandle self;
    // The first step runs before the assignment to `self`, which is why the routine suspends once
    // before using it.
    self = scheduler.Start(SelfStopping(&scheduler, &self, &trace, &destroyed));
    Frames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(trace, (Trace{"after stop"}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// Reads the target handle only when it resumes, so the caller can fill it in after the start.
Routine Stopper(RoutineScheduler* scheduler, const RoutineHandle* target) {
    co_await NextFrame();
    scheduler->Stop(*target);
    co_await NextFrame();
}

// Covers a stop that arrives from a nested Start, while this routine is itself being resumed.
Routine StartsAndIsStoppedByChild(RoutineScheduler* scheduler, RoutineHandle* self, bool* destroyed) {
    FrameGuard guard(destroyed);
    co_await NextFrame();
    // The started routine's first step stops this one while it is still on the stack.
    auto stopCaller = [](RoutineScheduler* scheduler, RoutineHandle* target) -> Routine {
        scheduler->Stop(*target);
        co_await NextFrame();
    };
    // Control comes back here after the stop. The frame has to stay alive until the suspension
    // below, where it is destroyed.
    scheduler->Start(stopCaller(scheduler, self));
    co_await NextFrame();
}

TEST_F(RoutineSchedulerTest, StoppingOtherRoutinesFromInsideRoutinesIsSafe) {
    bool victimDestroyed = false;
    int victimResumes = 0;
    RoutineHandle victim = scheduler.Start(Guarded(&victimDestroyed, &victimResumes));
    scheduler.Start(Stopper(&scheduler, &victim));  // started after: the victim runs first
    Frames(2);
    EXPECT_TRUE(victimDestroyed);
    // In the second tick the victim resumes once and is then stopped by the later routine in the
    // same pass.
    EXPECT_EQ(victimResumes, 1);

    bool starterDestroyed = false;
    RoutineHandle starter;
    starter = scheduler.Start(StartsAndIsStoppedByChild(&scheduler, &starter, &starterDestroyed));
    Frames(2);
    EXPECT_TRUE(starterDestroyed);
    EXPECT_FALSE(scheduler.IsRunning(starter));
}

// The stop comes while the scheduler is asking the predicate, which is held by the wait of the
// very routine being stopped, so the frame must not be destroyed until the call has returned.
TEST_F(RoutineSchedulerTest, PredicateMayStopItsOwnRoutine) {
    RoutineHandle self;
    bool destroyed = false;
    auto body = [](RoutineScheduler* scheduler, RoutineHandle* self, bool* destroyed) -> Routine {
        FrameGuard guard(destroyed);
        auto stopSelf = [scheduler, self] {
            scheduler->Stop(*self);
            // Returning false means the wait is not met, so only the stop can have ended the
            // routine.
            return false;
        };
        co_await WaitUntil(std::move(stopSelf));
    };
    self = scheduler.Start(body(&scheduler, &self, &destroyed));
    // The first frame makes no check; the second calls the predicate.
    Frames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// Throws after a wait, so the exception starts inside Tick and not inside Start.
Routine Throwing() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// The child's exception comes out of the co_await expression, where an ordinary catch can take it.
Routine Catching(bool* caught) {
    try {
        co_await Throwing();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}

// The same routine runs once under a parent that catches and once on its own. Only the second
// leaves a log entry, and neither exception may escape from Tick into the test.
TEST_F(RoutineSchedulerTest, ChildExceptionReachesParentAndAnEscapedOneIsLogged) {
    LogCapture log;
    bool caught = false;
    scheduler.Start(Catching(&caught));
    scheduler.Start(Throwing());
    Frames(2);
    EXPECT_TRUE(caught);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, DestroyingTheSchedulerDestroysSuspendedFrames) {
    bool destroyed = false;
    int resumes = 0;
    {
        // Ends with the inner block while its routine is still suspended. The flag and the counter
        // are declared outside, so the guard can still write when the frame is destroyed.
        RoutineScheduler local;
        local.Start(Guarded(&destroyed, &resumes));
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
