#pragma once
#include <chrono>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace bench {

// Times `scene.Frame()` after `warmFrames` unmeasured ones (caches, pools, scratch buffers) and
// reports ms_per_frame and allocs_per_frame.
template <class Scene>
void MeasureFrames(benchmark::State& state, Scene& scene, int warmFrames) {
    for (int i = 0; i < warmFrames; ++i) scene.Frame();

    double milliseconds = 0.0;
    const AllocationScope allocations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const auto allocated = static_cast<double>(allocations.Count());  // before the counters allocate
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = milliseconds / frames;
    state.counters["allocs_per_frame"] = allocated / frames;
}

}  // namespace bench
