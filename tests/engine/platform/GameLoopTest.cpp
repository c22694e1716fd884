#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/log/LogCapture.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlInputBackend.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using engine::FramePacer;
using engine::GameLoop;
using engine::SdlInputBackend;

namespace {

// Gives the loop a size and somewhere to present, but a null renderer, so nothing may draw through
// it.
class CountingTarget final : public engine::RenderTarget {
public:
    SDL_Renderer* Renderer() const override { return nullptr; }
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    glm::ivec2 WindowSize() const override { return {540, 960}; }
    void Present() override { ++Presents; }

    int Presents = 0;
};

struct RenderCount {
    int Calls = 0;
    // Starts at -1, as 0 is a real result: the first frame is drawn before anything was presented.
    int PresentsSeen = -1;
    const CountingTarget* Target = nullptr;

    // A static function with a context pointer, as the engine takes a plain callback; the context
    // must be the RenderCount itself.
    static void Hook(void* context) {
        auto& self = *static_cast<RenderCount*>(context);
        ++self.Calls;
        self.PresentsSeen = self.Target->Presents;
    }
};

class GameLoopTest : public testing_support::EngineFixture {
protected:
    CountingTarget target;
    SdlInputBackend input{engine, target};
};

TEST_F(GameLoopTest, HeadlessRunStepsTheManualClockAndPresentsEachFrame) {
    RenderCount render{.Target = &target};
    engine.SetRenderHook(&RenderCount::Hook, &render);
    GameLoop loop(engine, target, input);

    ASSERT_TRUE(loop.RunFrames(60));
    EXPECT_EQ(engine.GetTime().FrameCount(), 60);
    // Sixty frames take the clock to one second, so each advances it by a sixtieth.
    EXPECT_NEAR(clock.Now(), 1.0, 1e-9);
    EXPECT_EQ(render.Calls, 60);
    EXPECT_EQ(render.PresentsSeen, 59);  // drawn before its own present
    EXPECT_EQ(target.Presents, 60);
    EXPECT_EQ(engine.GetInput().ScreenWidth(), 540);
    EXPECT_EQ(engine.GetInput().ScreenHeight(), 960);
}

TEST_F(GameLoopTest, QueuedSdlEventsReachTheFrameThatFollows) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    GameLoop loop(engine, target, input);
    SDL_Event down{};
    down.tfinger.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 3;
    down.tfinger.fingerId = 12;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    ASSERT_EQ(SDL_PushEvent(&down), 1);

    loop.RunFrames(1);
    ASSERT_EQ(engine.GetInput().TouchCount(), 1);
    // SDL gives fingers as fractions from the top left, while the engine counts pixels from the
    // bottom: 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
    EXPECT_EQ(engine.GetInput().GetTouch(0).Position, glm::vec2(270, 720));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Ten frames are asked for, but the quit event is seen before the first of them is stepped, so
    // both counts below stay at 1.
    loop.RunFrames(10);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
    EXPECT_EQ(target.Presents, 1);
}

TEST_F(GameLoopTest, HeadlessRunRefusesARealClock) {
    testing_support::TempFolder prefs;
    engine::EngineOptions options;
    options.PrefsPath = prefs.Path() / "prefs.json";
    engine::Engine realTime(options);
    SdlInputBackend realInput(realTime, target);
    GameLoop loop(realTime, target, realInput);
    // Starts capturing only now, so the single entry expected below comes from the refused run and
    // not from the setup.
    engine::LogCapture log;
    EXPECT_FALSE(loop.RunFrames(3));
    EXPECT_EQ(realTime.GetTime().FrameCount(), 0);
    EXPECT_EQ(log.Entries().size(), 1u);
}

// The second argument is the number of ticks per second. The results fit holding back about half a
// millisecond before rounding down: 5.4 ms leaves 4.9 and gives 4, 10 ms leaves 9.5 and gives 9.
// Short waits come out as 0 and do not wrap below it.
TEST(FramePacerTest, SleepsWholeMillisecondsAndSpinsTheRest) {
    constexpr uint64_t GHZ = 1'000'000'000;
    EXPECT_EQ(FramePacer::SleepMilliseconds(16'666'667, GHZ), 16u);
    EXPECT_EQ(FramePacer::SleepMilliseconds(5'400'000, GHZ), 4u);
    EXPECT_EQ(FramePacer::SleepMilliseconds(1'400'000, GHZ), 0u);
    EXPECT_EQ(FramePacer::SleepMilliseconds(400'000, GHZ), 0u);
    EXPECT_EQ(FramePacer::SleepMilliseconds(0, GHZ), 0u);
    // A microsecond counter, as some systems have.
    EXPECT_EQ(FramePacer::SleepMilliseconds(10'000, 1'000'000), 9u);
}

// Takes the planned start, the present time and the period. Up to 999 ticks late the planned start
// stands, so small delays do not add up; from 1000 on the present time becomes the new start, so
// missed frames are not made up in a burst.
TEST(FramePacerTest, FramesStayOnTheirGridUnlessAWholePeriodLate) {
    constexpr uint64_t PERIOD = 1000;
    EXPECT_EQ(FramePacer::NextFrameStart(5000, 5000, PERIOD), 5000u);
    EXPECT_EQ(FramePacer::NextFrameStart(5000, 5080, PERIOD), 5000u);  // woke late: next is shorter
    EXPECT_EQ(FramePacer::NextFrameStart(5000, 5999, PERIOD), 5000u);
    EXPECT_EQ(FramePacer::NextFrameStart(5000, 6000, PERIOD), 6000u);  // a hitch: start afresh
    EXPECT_EQ(FramePacer::NextFrameStart(5000, 90000, PERIOD), 90000u);
}

}  // namespace
