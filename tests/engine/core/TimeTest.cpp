/*
 * Drives the engine frame by frame and checks how its clock turns real frame time into scaled game
 * time. Scaled time sets the frame delta and the number of fixed steps, while real time runs on
 * beside it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::FRAME;

namespace {

struct StepCounter : Component {
    int Fixed = 0;
    int Frames = 0;
    void FixedUpdate() override { ++Fixed; }
    void Update() override { ++Frames; }
};

using TimeTest = EngineFixture;

TEST_F(TimeTest, TimeScaleZeroFreezesScaledTimeAndPhysicsStepsButNotRealTime) {
    auto& counter = GameObject::Create().AddComponent<StepCounter>();
    Time& time = engine.GetTime();
    Frames(60);
    EXPECT_NEAR(time.TimeSinceStart(), 1.0f, 1e-4f);
    EXPECT_EQ(counter.Fixed, 50);  // 0.02 s steps

    time.SetTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(time.TimeSinceStart(), 1.0f, 1e-4f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_NEAR(time.UnscaledDeltaTime(), FRAME, 1e-6f);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 2.0f, 1e-4f);
    EXPECT_EQ(counter.Fixed, 50);
    EXPECT_EQ(counter.Frames, 120);  // frame hooks go on

    time.SetTimeScale(2.0f);
    // Thirty frames are half a real second, which the scale doubles to one second of game time: 50
    // more steps of 0.02 s.
    Frames(30);
    EXPECT_NEAR(time.TimeSinceStart(), 2.0f, 1e-4f);
    EXPECT_EQ(counter.Fixed, 100);
}

TEST_F(TimeTest, LongStallIsCappedButRealTimeIsNot) {
    Time& time = engine.GetTime();
    engine.Step(5.0f);
    // The cap applies to the scaled delta; real time takes the 5 s whole.
    EXPECT_FLOAT_EQ(time.DeltaTime(), Time::MAXIMUM_DELTA_TIME);
    EXPECT_FLOAT_EQ(time.RealtimeSinceStartup(), 5.0f);
}

}  // namespace
