#include <chrono>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "frame/MatchScenes.h"
#include "sim/QuietLog.h"

namespace {

// Times and counts the heap allocations of each Frame() alone; Prepare() (new matches, their warm
// frames, top-ups) runs with the benchmark's clock paused and outside both counters. Reports us_per_frame,
// allocs_per_frame and the mean number of live shots the measured frames started with.
template <class Scene>
void MeasureMatchFrames(benchmark::State& state, Scene& scene) {
    double seconds = 0.0;
    size_t allocations = 0;
    double shots = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Prepare();
        shots += frame_bench::LiveShots();
        state.ResumeTiming();
        const size_t before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::AllocationCount() - before;
        seconds += frame;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["live_shots"] = shots / frames;
}

sim::MatchSetup Heaviest() {
    sim::MatchSetup setup;
    setup.Bottom = {"Leviathan", "Vortex Spinner", "Scatter Storm"};
    setup.Top = setup.Bottom;
    setup.MaxSeconds = 1e9f;
    return setup;
}

// A headless frame of the two heaviest ships with the sprays of the two most expensive weapons,
// topped up to about 300 live shots.
void BM_Frame300Shots(benchmark::State& state) {
    const sim::QuietLog quiet;
    frame_bench::ToppedUpMatch scene(Heaviest(), 300);
    MeasureMatchFrames(state, scene);
}
BENCHMARK(BM_Frame300Shots)->Unit(benchmark::kMicrosecond);

// A headless frame of the simulator's matches (random ships and weapons, seeded), warm.
void BM_MatchFrameHeadless(benchmark::State& state) {
    const sim::QuietLog quiet;
    frame_bench::HeadlessMatch scene({});
    MeasureMatchFrames(state, scene);
}
BENCHMARK(BM_MatchFrameHeadless)->Unit(benchmark::kMicrosecond);

// The same matches drawn by the game's presenter into a 540x960 software target every frame.
void BM_MatchFrameRendered(benchmark::State& state) {
    const sim::QuietLog quiet;
    frame_bench::RenderedMatch scene({});
    if (!scene.Ok()) {
        state.SkipWithError("no software render target");
        return;
    }
    MeasureMatchFrames(state, scene);
}
BENCHMARK(BM_MatchFrameRendered)->Unit(benchmark::kMicrosecond);

}  // namespace
