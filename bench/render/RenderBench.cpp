#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "render/FrameShot.h"
#include "render/RenderScenes.h"

namespace {

constexpr int WARM_FRAMES = 60;

template <class Scene>
void Measure(benchmark::State& state, Scene& scene) {
    bench::MeasureFrames(state, scene, WARM_FRAMES);
}

// Two ships, 300 shots and two looping explosions, the frame's logic included. Argument: shots
// with trails (1) or without (0).
void BM_RenderPlayfield(benchmark::State& state) {
    const bool trails = state.range(0) != 0;
    {
        render_bench::Playfield scene(trails);
        Measure(state, scene);
        state.counters["triangles"] = static_cast<double>(scene.Triangles());
        state.counters["draw_calls"] = scene.DrawCalls();
    }
    bench::SaveShot<render_bench::Playfield>(trails ? "playfield_trails" : "playfield", WARM_FRAMES, trails);
}
BENCHMARK(BM_RenderPlayfield)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 300 live trails of the game's shot kinds, nothing else in the world: the trails' own cost.
void BM_RenderTrails(benchmark::State& state) {
    {
        render_bench::TrailField scene;
        Measure(state, scene);
        state.counters["triangles"] = static_cast<double>(scene.Triangles());
    }
    bench::SaveShot<render_bench::TrailField>("trails", WARM_FRAMES);
}
BENCHMARK(BM_RenderTrails)->Unit(benchmark::kMillisecond);

// 50 rounded panels and icons with 30 cached labels.
void BM_RenderMenu(benchmark::State& state) {
    {
        render_bench::MenuFrame scene;
        Measure(state, scene);
    }
    bench::SaveShot<render_bench::MenuFrame>("menu", 1);
}
BENCHMARK(BM_RenderMenu)->Unit(benchmark::kMillisecond);

}  // namespace
