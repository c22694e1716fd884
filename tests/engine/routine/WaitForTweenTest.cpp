#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitForTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Slide {
    float Value = 0.0f;
    int ResumedAt = -1;
};

// Tweens Value to 1 over `duration` and records the frame the routine resumes in.
Routine SlideAndWait(Slide* slide, float duration, TweenHandle* started, const int* frame) {
    auto get = [slide] { return slide->Value; };
    auto set = [slide](float v) { slide->Value = v; };
    *started = Tweens::To(get, set, 1.0f, duration);
    co_await WaitForTween(*started);
    slide->ResumedAt = *frame;
}

// Frames in the engine's order: routines step, then tweens advance.
class WaitForTweenTest : public ::testing::Test {
protected:
    WaitForTweenTest() { TweenManager::SetCurrent(&tweens); }
    ~WaitForTweenTest() override { TweenManager::SetCurrent(nullptr); }

    void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            routines.Tick(delta, delta);
            tweens.Update(delta, delta);
        }
    }

    TweenManager tweens;
    RoutineScheduler routines;
    int frame = 0;
};

TEST_F(WaitForTweenTest, ResumesTheFrameAfterTheTweenCompletesOrIsKilled) {
    Slide completed;
    Slide killed;
    TweenHandle completedTween;
    TweenHandle killedTween;
    routines.Start(SlideAndWait(&completed, 0.25f, &completedTween, &frame));
    routines.Start(SlideAndWait(&killed, 0.25f, &killedTween, &frame));
    Frames(1, 0.1f);
    killedTween.Kill();
    Frames(2, 0.1f);  // the tween reaches its end in the update of frame 3
    EXPECT_EQ(killed.ResumedAt, 2);
    EXPECT_EQ(completed.ResumedAt, -1);
    EXPECT_FLOAT_EQ(completed.Value, 1.0f);
    Frames(1, 0.1f);
    EXPECT_EQ(completed.ResumedAt, 4);
}

}  // namespace
