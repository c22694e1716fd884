#include <string>

#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "render/FrameShot.h"
#include "ui/ShopScreen.h"
#include "ui/SlicedPanels.h"

namespace {

constexpr int WARM_FRAMES = 120;

// A frame of the shop screen: the engine's frame (event system raycasts, canvas update and
// layout rebuilds) and the UI drawn on a 540x960 software renderer. First argument 0: nothing
// changes; 1: a navigation tween, life bars, scrolling and a counter change every frame, so the
// navigation bar's layout is rebuilt each time. Second argument 1: the screen's own panels
// are 9-sliced sprites stretched by the renderer instead of rounded rectangles drawn in code (the
// navigation bar keeps the game's).
void BM_UiShopFrame(benchmark::State& state) {
    const bool animated = state.range(0) != 0;
    const bool sliced = state.range(1) != 0;
    {
        ui_bench::ShopScreen screen(animated, sliced);
        bench::MeasureFrames(state, screen, WARM_FRAMES);
    }
    bench::SaveShot<ui_bench::ShopScreen>(
        std::string("ui_shop") + (animated ? "_animated" : "") + (sliced ? "_sliced" : ""), WARM_FRAMES,
        animated, sliced);
}
BENCHMARK(BM_UiShopFrame)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// A screen of 9-sliced panels only (a shop grid under a detail popup): the stretched sprites'
// own cost.
void BM_UiSlicedPanels(benchmark::State& state) {
    {
        ui_bench::SlicedPanels screen;
        bench::MeasureFrames(state, screen, WARM_FRAMES);
    }
    bench::SaveShot<ui_bench::SlicedPanels>("sliced_panels", WARM_FRAMES);
}
BENCHMARK(BM_UiSlicedPanels)->Unit(benchmark::kMillisecond);

}  // namespace
