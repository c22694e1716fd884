#include <array>
#include <filesystem>

#include <SDL_render.h>
#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Render2D.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleBurst.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameInfo.h"
#include "render/FrameShot.h"
#include "ui/UiScreen.h"

namespace {

constexpr int WARM_FRAMES = 120;

// Ten offer tiles in a 2x5 grid on a 540x960 software renderer, each with a burst of 40 golden
// dots over it, replayed as soon as it ends: a shop where every tile was just bought. Frame() runs
// one engine frame and draws the UI. Without `playing`, the same tiles with idle bursts: the cost
// the particles add is the difference.
class ParticleBursts : public ui_bench::UiScreen {
public:
    static constexpr int BURSTS = 10;
    static constexpr int PARTICLES = 40;

    explicit ParticleBursts(bool playing) : ui_bench::UiScreen("starduel-particle-bench"), _playing(playing) {
        Build();
    }

    void Frame() {
        for (engine::UIParticleBurst* burst : _bursts)
            if (_playing && !burst->IsPlaying()) burst->Play();
        StepAndDraw();
    }

private:
    void Build() {
        engine::Transform& root =
            engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>().transform();
        for (int i = 0; i < BURSTS; ++i) {
            engine::RectTransform& tile =
                engine::GameObject::Create("tile", &root).AddComponent<engine::RectTransform>();
            tile.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            tile.SetSizeDelta({440.0f, 300.0f});
            tile.SetAnchoredPosition({-240.0f + 480.0f * float(i % 2), 680.0f - 340.0f * float(i / 2)});
            engine::Image& plate = tile.gameObject().AddComponent<engine::Image>();
            plate.SetColor({0.25f, 0.3f, 0.55f, 1.0f});
            plate.SetCornerRadius(24.0f);

            engine::RectTransform& area =
                engine::GameObject::Create("burst", &tile.transform()).AddComponent<engine::RectTransform>();
            area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            area.SetSizeDelta({0.0f, 0.0f});
            engine::UIParticleBurst& burst = area.gameObject().AddComponent<engine::UIParticleBurst>();
            burst.SetCount(PARTICLES);
            burst.SetSeed(static_cast<std::uint32_t>(i + 1));
            burst.SetStartColor({1.0f, 0.85f, 0.35f, 1.0f});
            burst.SetEndColor({1.0f, 0.55f, 0.1f, 0.0f});
            _bursts[std::size_t(i)] = &burst;
        }
    }

    bool _playing;
    std::array<engine::UIParticleBurst*, BURSTS> _bursts{};
};

// Ten bursts of 40 particles drawn over their tiles, each one textured submission. Argument 0: the
// bursts stay idle; 1: they play.
void BM_UiParticleBursts(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    {
        ParticleBursts scene(playing);
        bench::MeasureFrames(state, scene, WARM_FRAMES);
    }
    bench::SaveShot<ParticleBursts>(playing ? "ui_particle_bursts" : "ui_particle_tiles", WARM_FRAMES,
                                    playing);
}
BENCHMARK(BM_UiParticleBursts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
