#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Starts a 1 s real-time wait and a 1 s real-time tween in its first frame.
class RealTimeProbe : public Component {
public:
    bool WaitDone = false;
    float Tweened = 0.0f;

protected:
    void Start() override {
        StartRoutine(Wait(this));
        Tweens::To([this] { return Tweened; }, [this](float v) { Tweened = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetUpdate(true);
    }

private:
    static Routine Wait(RealTimeProbe* self) {
        co_await WaitForSecondsRealtime(1.0f);
        self->WaitDone = true;
    }
};

using RealTimeTest = EngineFixture;

// The "FINISH!" freeze: time scale 0 and slow frames; real time must not lose what a stall capped.
TEST_F(RealTimeTest, RealTimeWaitsAndTweensCountSlowFramesInFull) {
    Time& time = engine.GetTime();
    time.SetTimeScale(0.0f);
    auto& probe = GameObject::Create().AddComponent<RealTimeProbe>();
    engine.Step(0.0f);  // Start runs; nothing has elapsed yet
    engine.Step(0.5f);
    EXPECT_FALSE(probe.WaitDone);
    EXPECT_NEAR(probe.Tweened, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    engine.Step(0.5f);
    EXPECT_TRUE(probe.WaitDone);
    EXPECT_FLOAT_EQ(probe.Tweened, 1.0f);
    EXPECT_FLOAT_EQ(time.UnscaledTime(), 1.0f);
}

TEST_F(RealTimeTest, OnlyTheScaledDeltaIsCapped) {
    Time& time = engine.GetTime();
    time.SetTimeScale(2.0f);
    engine.Step(5.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), Time::MAXIMUM_DELTA_TIME * 2.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 5.0f);
    EXPECT_FLOAT_EQ(time.UnscaledTime(), 5.0f);

    engine.Step(-1.0f);  // a clock that steps back counts nothing
    EXPECT_EQ(time.UnscaledDeltaTime(), 0.0f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledTime(), 5.0f);
}

}  // namespace
