#include <chrono>
#include <cstddef>
#include <ratio>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "render/FrameShot.h"
#include "render/GameScreens.h"

namespace {

using render_bench::GameScreens;
using Screen = GameScreens::Screen;

// Two seconds on the screen before measuring: its tweens have settled and its textures exist.
constexpr int WARM_FRAMES = 120;

// Frames on the screen, timed one by one: a match that ends is replaced by a new one, out of the
// measure. The frame's drawing (background, world, UI and the software renderer's flush) is
// reported apart from the whole frame.
template <class Period>
void MeasureScreen(benchmark::State& state, Screen screen, const char* timeCounter) {
    state.SetLabel(GameScreens::Name(screen));
    {
        GameScreens screens(screen);
        for (int i = 0; i < WARM_FRAMES; ++i) screens.Frame();
        screens.ResetDrawTotals();
        double elapsed = 0.0;
        std::size_t allocated = 0;
        int reopened = 0;
        for (auto _ : state) {
            if (!screens.Showing()) {
                state.PauseTiming();
                screens.Reopen();
                ++reopened;
                state.ResumeTiming();
            }
            const bench::AllocationScope allocations;
            const auto start = std::chrono::steady_clock::now();
            screens.Frame();
            elapsed +=
                std::chrono::duration<double, Period>(std::chrono::steady_clock::now() - start).count();
            allocated += allocations.Count();
        }
        const auto frames = static_cast<double>(state.iterations());
        state.counters[timeCounter] = elapsed / frames;
        state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
        state.counters["draw_ms"] = screens.DrawSeconds() * 1000.0 / frames;
        state.counters["draw_allocs_per_frame"] = static_cast<double>(screens.DrawAllocations()) / frames;
        if (reopened > 0) state.counters["reopened"] = reopened;
    }
    bench::SaveShot<GameScreens>(GameScreens::Name(screen), WARM_FRAMES, screen);
}

// Every screen of the game as it is played, one engine frame and its drawing per iteration:
// main menu, settings, shop, a match (the player idle, the computer firing), the result popup
// over the ended match, a rewarded ad.
void BM_GameScreenFrame(benchmark::State& state) {
    MeasureScreen<std::milli>(state, static_cast<Screen>(state.range(0)), "ms_per_frame");
}
BENCHMARK(BM_GameScreenFrame)
    ->Arg(static_cast<int>(Screen::MainMenu))
    ->Arg(static_cast<int>(Screen::Settings))
    ->Arg(static_cast<int>(Screen::Shop))
    ->Arg(static_cast<int>(Screen::ResultPopup))
    ->Arg(static_cast<int>(Screen::AdScreen))
    ->Unit(benchmark::kMillisecond);

// The game's match screen, two seconds after "FIGHT!", drawn as the player sees it.
void BM_GameScreenMatchFrame(benchmark::State& state) {
    MeasureScreen<std::micro>(state, Screen::Match, "us_per_frame");
}
BENCHMARK(BM_GameScreenMatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
