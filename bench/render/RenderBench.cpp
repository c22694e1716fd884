#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "render/RenderScenes.h"

namespace {

template <class Scene>
void Measure(benchmark::State& state, Scene& scene) {
    bench::MeasureFrames(state, scene, 60);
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
