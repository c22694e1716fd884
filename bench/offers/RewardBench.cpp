#include <filesystem>
#include <memory>
#include <string>

#include <SDL_render.h>
#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/render/Render2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameInfo.h"
#include "offers/GenericRewardAnimator.h"
#include "offers/ImageAnimationItemTemplate.h"
#include "offers/TextAnimatedItemTemplate.h"

namespace {

// The reward fly-in on a 540x960 canvas: 70 coin icons and the "+ 250" text burst from the bottom
// of the screen to a counter in the top bar, and the next burst starts the frame after each one
// ends, so measured frames cover calls, scatters, flights, landings and ending steps alike. With
// `draw`, each frame also draws the UI on a software renderer.
class RewardBenchScene {
public:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    static constexpr int ICONS = 70;
    static constexpr int AMOUNT = 250;
    static constexpr float SPREAD = 300.0f;
    // Three bursts: every pool (items, tweens, timelines, text cache) at its largest.
    static constexpr int WARM_FRAMES = 330;

    explicit RewardBenchScene(bool draw)
        : _draw(draw), _render2D(_target->Renderer(), game::GameInfo::ResourcesFolder()), _ui(_render2D) {
        _input.SetScreenSize(WIDTH, HEIGHT);
        _engine.SetInputBackend(&_input);
        Build();
    }

    void Frame() {
        if (!_playing) Burst();
        _engine.Step(1.0f / 60.0f);
        if (!_draw) return;
        SDL_SetRenderDrawColor(_target->Renderer(), 10, 12, 30, 255);
        SDL_RenderClear(_target->Renderer());
        _render2D.BeginFrame();
        _ui.Draw();
        _target->Present();
    }

    bool Playing() const { return _playing; }

private:
    static std::unique_ptr<engine::HeadlessTarget> MakeTarget() {
        std::string error;
        return engine::HeadlessTarget::Create(WIDTH, HEIGHT, error);
    }
    static engine::EngineOptions Options(engine::ManualClock& clock) {
        engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
        options.PrefsPath = std::filesystem::temp_directory_path() / "starduel-reward-bench" / "prefs.json";
        return options;
    }
    static engine::RectTransform& Rect(engine::Transform& parent, const char* name, glm::vec2 anchor,
                                       glm::vec2 position) {
        engine::RectTransform& rect =
            engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    void Build() {
        engine::Transform& canvas =
            engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>().transform();
        engine::RectTransform& layer = Rect(canvas, "Rewards", {0.5f, 0.5f}, {0.0f, 0.0f});
        _origin = &Rect(canvas, "CollectButton", {0.5f, 0.0f}, {0.0f, 300.0f});
        _destination = &Rect(canvas, "SoftCounter", {1.0f, 1.0f}, {-120.0f, -80.0f});
        _animator = &Rect(canvas, "RewardAnimator", {0.5f, 0.5f}, {0.0f, 0.0f})
                         .gameObject()
                         .AddComponent<offers::GenericRewardAnimator>();
        engine::Resources& resources = _engine.GetResources();
        _animator->SetReferences({&offers::ImageAnimationItemTemplate::Register(resources),
                                  &offers::TextAnimatedItemTemplate::Register(resources), &layer});
        _coin = _render2D.Sprites().Circle(22);
        _engine.Step(1.0f / 60.0f);
    }

    void Burst() {
        _playing = true;
        _animator->AnimateCurrency(
            AMOUNT, ICONS, _origin, _destination, {90.0f, 90.0f}, true, true, nullptr,
            [this] { _playing = false; }, 0.0f, nullptr, SPREAD, &_coin);
    }

    bool _draw;
    // Declared first: the renderer and the sprites outlive the engine's images.
    std::unique_ptr<engine::HeadlessTarget> _target = MakeTarget();
    engine::Render2D _render2D;
    engine::UiRenderer _ui;
    engine::Sprite _coin;
    engine::ManualClock _clock;
    engine::Engine _engine{Options(_clock)};
    engine::ScriptedInput _input;
    engine::RectTransform* _origin = nullptr;
    engine::RectTransform* _destination = nullptr;
    offers::GenericRewardAnimator* _animator = nullptr;
    bool _playing = false;
};

// A frame of continuous 70-icon fly-ins once the pools are warm: argument 0 the engine's frame
// alone (the animator's calls and ending steps, the tweens, the canvas update), 1 with the UI
// drawn as well. allocs_first_burst counts the allocations of the first burst, from empty pools.
void BM_RewardFlyIn70(benchmark::State& state) {
    RewardBenchScene scene(state.range(0) != 0);
    const bench::AllocationScope firstBurst;
    scene.Frame();
    while (scene.Playing()) scene.Frame();
    const auto coldAllocations = static_cast<double>(firstBurst.Count());
    bench::MeasureFramesIn<std::micro>(state, scene, RewardBenchScene::WARM_FRAMES, "us_per_frame");
    state.counters["allocs_first_burst"] = coldAllocations;
}
BENCHMARK(BM_RewardFlyIn70)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
