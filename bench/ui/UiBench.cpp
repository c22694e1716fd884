#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "ui/ShopScreen.h"

namespace {

// A frame of the shop screen: the engine's frame (event system raycasts, canvas update and
// layout rebuilds) and the UI drawn on a 540x960 software renderer. First argument 0: nothing
// changes; 1: a navigation tween, life bars, scrolling and a counter change every frame, so the
// navigation bar's layout is rebuilt each time. Second argument 1: the screen's own panels
// are 9-sliced sprites stretched by the renderer instead of rounded rectangles drawn in code (the
// navigation bar keeps the game's).
void BM_UiShopFrame(benchmark::State& state) {
    ui_bench::ShopScreen screen(state.range(0) != 0, state.range(1) != 0);
    bench::MeasureFrames(state, screen, 120);
}
BENCHMARK(BM_UiShopFrame)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
