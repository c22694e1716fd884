/*
 * Checks how coroutines started through a component live and end with it. Walker starts an endless
 * routine that counts its steps in a Probe owned by the fixture, so the counts can still be read
 * once the component or the coroutine frame is gone. The tests change the owner's state, advance
 * the engine with Frames and then look at the probe, the handle and the scheduler's running count.
 * A routine does not resume in the frame it was started in, so n frames give n - 1 steps.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::FRAME;

namespace {

// Lives in the fixture, outside both the component and the coroutine, so it can be read after
// either is destroyed.
struct Probe {
    int Started = 0;
    int Steps = 0;
    bool FrameDestroyed = false;
};

// Held as a local of the coroutine, so its destructor runs exactly when the coroutine frame is
// destroyed.
class ProbeGuard {
public:
    explicit ProbeGuard(Probe* probe) : _probe(probe) {}
    ~ProbeGuard() { _probe->FrameDestroyed = true; }
    // The destructor of a copy would set the flag while the frame is still alive.
    ProbeGuard(const ProbeGuard&) = delete;
    ProbeGuard& operator=(const ProbeGuard&) = delete;

private:
    Probe* _probe;
};

// Steps once per frame through its component, so a resumption after the component is freed is a
// use-after-free that ASan reports.
class Walker : public Component {
public:
    explicit Walker(Probe* probe) : _probe(probe) {}
    // Returns an empty handle if the start is refused.
    RoutineHandle Begin() { return StartRoutine(Walk(this)); }
    // Reads _probe through the component on purpose, so that each resumption touches the
    // component's memory.
    void Count() { ++_probe->Steps; }

private:
    // Has no end of its own, so only a stop can destroy the frame. The guard is declared before
    // the loop and stays alive across the suspensions.
    static Routine Walk(Walker* self) {
        ProbeGuard guard(self->_probe);
        ++self->_probe->Started;
        for (;;) {
            co_await NextFrame();
            self->Count();
        }
    }

    Probe* _probe;
};

class ComponentRoutinesTest : public EngineFixture {
protected:
    // Frames still held at the end would write to the probe after it is gone.
    ~ComponentRoutinesTest() override { engine.Routines().StopAll(); }

    // Refers to the scheduler of the engine in the base fixture, which is constructed before this
    // member.
    RoutineScheduler& routines = engine.Routines();
    Probe probe;
};

TEST_F(ComponentRoutinesTest, StartOnInactiveObjectOrDisabledComponentIsRefused) {
    LogCapture log;
    // The component is added while the object is active and the object is switched off afterwards;
    // the second case leaves its object active and disables only the component.
    GameObject& inactive = GameObject::Create("Inactive");
    Walker& onInactive = inactive.AddComponent<Walker>(&probe);
    inactive.SetActive(false);
    Walker& disabled = GameObject::Create("Disabled").AddComponent<Walker>(&probe);
    disabled.SetEnabled(false);

    EXPECT_TRUE(onInactive.Begin().IsEmpty());
    EXPECT_TRUE(disabled.Begin().IsEmpty());
    // Not even the part before the first suspension may run when a start is refused.
    EXPECT_EQ(probe.Started, 0);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].Context, "GameObject 'Inactive'");
    EXPECT_EQ(routines.RunningCount(), 0u);
}

enum class OwnerChange { DeactivateObject, DeactivateParent, DestroyObject };

class ComponentRoutinesStopTest : public ComponentRoutinesTest,
                                  public ::testing::WithParamInterface<OwnerChange> {};

TEST_P(ComponentRoutinesStopTest, RoutinesStopWithTheirOwnerAndNeverResumeAgain) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& ship = GameObject::Create("Ship", &parent.transform());
    Walker& walker = ship.AddComponent<Walker>(&probe);
    const RoutineHandle handle = walker.Begin();
    Frames(3);
    // Three frames give two steps, as the first is the one the routine started in.
    ASSERT_EQ(probe.Steps, 2);

    switch (GetParam()) {
        case OwnerChange::DeactivateObject:
            ship.SetActive(false);
            break;
        case OwnerChange::DeactivateParent:
            parent.SetActive(false);
            break;
        case OwnerChange::DestroyObject:
            GameObject::Destroy(ship);
            break;
    }
    Frames(1);  // a destruction is due at the end of this frame
    // Taken after that frame and not before it, since the routine of an object awaiting
    // destruction may still step once.
    const int stepsAtStop = probe.Steps;
    EXPECT_TRUE(probe.FrameDestroyed);
    EXPECT_FALSE(handle.IsRunning());
    // Switching the owner back on must not revive a stopped routine. The destroyed ship is left
    // out because its reference no longer names a living object.
    if (GetParam() != OwnerChange::DestroyObject) {
        parent.SetActive(true);
        ship.SetActive(true);
    }
    Frames(3);
    EXPECT_EQ(probe.Steps, stepsAtStop);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

std::string OwnerChangeName(const ::testing::TestParamInfo<OwnerChange>& info) {
    // Indexed by the enum value, so the order must match OwnerChange. Test names may hold only
    // letters and digits here, which these do.
    constexpr const char* NAMES[] = {"DeactivateObject", "DeactivateParent", "DestroyObject"};
    return NAMES[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Owner, ComponentRoutinesStopTest,
                         ::testing::Values(OwnerChange::DeactivateObject, OwnerChange::DeactivateParent,
                                           OwnerChange::DestroyObject),
                         OwnerChangeName);

// Disabling a component alone leaves its routines running; components that want them stopped
// stop them in OnDisable.
TEST_F(ComponentRoutinesTest, DisablingTheComponentAloneKeepsItsRoutines) {
    Walker& walker = GameObject::Create("Ship").AddComponent<Walker>(&probe);
    const RoutineHandle handle = walker.Begin();
    Frames(3);
    walker.SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(handle.IsRunning());
    // Two steps in the first three frames and two more while disabled.
    EXPECT_EQ(probe.Steps, 4);
}

// Runs routines for other objects, as a match manager runs a ship's explosion.
class Director : public Component {};

// Adds one tick in each frame after the one it started in, up to `frames` ticks. The counter must
// outlive the routine.
Routine Countdown(int* ticks, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++*ticks;
    }
}

Routine StopsSiblings(Component* owner) {
    co_await NextFrame();
    owner->StopAllRoutines();  // this one included: it ends at its next suspension
    co_await NextFrame();
}

TEST_F(ComponentRoutinesTest, RoutineBelongsToTheComponentThatStartedItNotToWhatItTouches) {
    GameObject& ship = GameObject::Create("Ship");
    ship.AddComponent<Walker>(&probe);
    Director& director = GameObject::Create("Director").AddComponent<Director>();
    Director& other = GameObject::Create("Other").AddComponent<Director>();

    int explosion = 0;
    int sibling = 0;
    int elsewhere = 0;
    // Given three ticks, it has two after the first three frames and reaches three in the first
    // frame of the next batch, where it ends.
    director.StartRoutine(Countdown(&explosion, 3));
    ship.SetActive(false);  // the ship's own routines would stop; the director's run on
    Frames(3);
    EXPECT_EQ(explosion, 2);

    const RoutineHandle siblingHandle = director.StartRoutine(Countdown(&sibling, 100));
    const RoutineHandle elsewhereHandle = other.StartRoutine(Countdown(&elsewhere, 100));
    other.StopRoutine(siblingHandle);  // not its routine
    EXPECT_TRUE(siblingHandle.IsRunning());
    // Started last, so in its second frame the sibling resumes first and reaches 1 before being
    // stopped. The routine of the other component goes on to 2.
    director.StartRoutine(StopsSiblings(&director));
    Frames(3);
    EXPECT_EQ(explosion, 3);
    EXPECT_EQ(sibling, 1);
    EXPECT_EQ(elsewhere, 2);
    EXPECT_TRUE(elsewhereHandle.IsRunning());
    // Only the other component's routine is left: the explosion has ended, and the stop took both
    // the sibling and the routine that called it.
    EXPECT_EQ(routines.RunningCount(), 1u);
}

}  // namespace
