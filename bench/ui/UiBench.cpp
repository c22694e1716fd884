#include <chrono>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "ui/ShopScreen.h"

namespace {

// A frame of the shop screen: the engine's frame (event system raycasts, canvas update and
// layout rebuilds) and the UI drawn on a 540x960 software renderer. First argument 0: nothing
// changes; 1: a navigation tween, life bars, scrolling and a counter change every frame, so the
// navigation bar's layout is rebuilt each time. Second argument 1: the panels are 9-sliced
// sprites stretched by the renderer instead of rounded rectangles drawn in code.
void BM_UiShopFrame(benchmark::State& state) {
    ui_bench::ShopScreen screen(state.range(0) != 0, state.range(1) != 0);
    for (int i = 0; i < 120; ++i) screen.Frame();  // warm: text cache, layouts, scratch buffers

    double milliseconds = 0.0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.Frame();
        milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const auto allocated = static_cast<double>(allocations.Count());  // before the counters allocate
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = milliseconds / frames;
    state.counters["allocs_per_frame"] = allocated / frames;
}
BENCHMARK(BM_UiShopFrame)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
