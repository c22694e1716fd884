#pragma once
#include <chrono>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace bench {

// Times `scene.Frame()` after `warmFrames` unmeasured ones (caches, pools, scratch buffers) and
// reports the time per frame in `Period` units as `timeCounter`, and allocs_per_frame.
template <class Period, class Scene>
void MeasureFramesIn(benchmark::State& state, Scene& scene, int warmFrames, const char* timeCounter) {
    for (int i = 0; i < warmFrames; ++i) scene.Frame();

    double elapsed = 0.0;
    const AllocationScope allocations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        elapsed += std::chrono::duration<double, Period>(std::chrono::steady_clock::now() - start).count();
    }
    const auto allocated = static_cast<double>(allocations.Count());  // before the counters allocate
    const auto frames = static_cast<double>(state.iterations());
    state.counters[timeCounter] = elapsed / frames;
    state.counters["allocs_per_frame"] = allocated / frames;
}

// In milliseconds, as ms_per_frame.
template <class Scene>
void MeasureFrames(benchmark::State& state, Scene& scene, int warmFrames) {
    MeasureFramesIn<std::milli>(state, scene, warmFrames, "ms_per_frame");
}

}  // namespace bench
