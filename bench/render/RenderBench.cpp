#include <chrono>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "render/RenderScenes.h"

namespace {

template <class Scene>
void Measure(benchmark::State& state, Scene& scene) {
    for (int i = 0; i < 60; ++i) scene.Frame();  // warm: caches, pools, scratch buffers

    double milliseconds = 0.0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const auto allocated = static_cast<double>(allocations.Count());  // before the counters allocate
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = milliseconds / frames;
    state.counters["allocs_per_frame"] = allocated / frames;
}

// Two ships, 300 shots and two looping explosions, the frame's logic included. Argument: shots
// with trails (1) or without (0).
void BM_RenderPlayfield(benchmark::State& state) {
    render_bench::Playfield scene(state.range(0) != 0);
    Measure(state, scene);
    state.counters["triangles"] = static_cast<double>(scene.Triangles());
    state.counters["draw_calls"] = scene.DrawCalls();
}
BENCHMARK(BM_RenderPlayfield)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 50 rounded panels and icons with 30 cached labels.
void BM_RenderMenu(benchmark::State& state) {
    render_bench::MenuFrame scene;
    Measure(state, scene);
}
BENCHMARK(BM_RenderMenu)->Unit(benchmark::kMillisecond);

}  // namespace
