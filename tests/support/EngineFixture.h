#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/ManualClock.h"

namespace testing_support {

constexpr float FRAME = 1.0f / 60.0f;

// A fresh engine on a manual clock for each test.
class EngineFixture : public ::testing::Test {
protected:
    engine::ManualClock clock;
    engine::Engine engine{engine::EngineOptions::WithClock(clock)};

    void Frames(int count, float seconds = FRAME) { engine.RunFrames(count, seconds); }
};

}  // namespace testing_support
