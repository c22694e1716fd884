#include <filesystem>
#include <memory>
#include <string>

#include <SDL_render.h>
#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "app/NavBarBuilder.h"
#include "app/ShopScreenBuilder.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/render/Render2D.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameInfo.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"
#include "game/PseudoPool.h"
#include "game/ResourcesManager.h"
#include "game/SettingsManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopMenu.h"

namespace {

// The game's shop screen built from the shipped catalogue (16 tiles) with a detail popup open,
// on a 540x960 software renderer. Frame() runs one engine frame and draws the UI.
class ShopBenchScene {
public:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    ShopBenchScene() : _render2D(_target->Renderer(), game::GameInfo::ResourcesFolder()), _ui(_render2D) {
        _input.SetScreenSize(WIDTH, HEIGHT);
        _engine.SetInputBackend(&_input);
        Build();
        _input.MouseMove({WIDTH * 0.5f, HEIGHT * 0.5f});  // the mouse hovers: a raycast every frame
    }

    void Frame() {
        _engine.Step(1.0f / 60.0f);
        SDL_SetRenderDrawColor(_target->Renderer(), 10, 12, 30, 255);
        SDL_RenderClear(_target->Renderer());
        _render2D.BeginFrame();
        _ui.Draw();
        _target->Present();
    }

private:
    static std::unique_ptr<engine::HeadlessTarget> MakeTarget() {
        std::string error;
        return engine::HeadlessTarget::Create(WIDTH, HEIGHT, error);
    }
    // A fresh store each run, so every run starts as a new player.
    static engine::EngineOptions Options(engine::ManualClock& clock) {
        engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "starduel-shop-bench";
        std::filesystem::remove_all(folder);
        options.PrefsPath = folder / "prefs.json";
        return options;
    }

    void Build() {
        auto& catalogue =
            engine::GameObject::Create("ResourcesManager").AddComponent<game::ResourcesManager>();
        engine::GameObject::Create("HapticsManager").AddComponent<game::HapticsManager>();
        engine::GameObject::Create("SettingsManager").AddComponent<game::SettingsManager>();
        engine::GameObject::Create("GameManager")
            .AddComponent<game::GameManager>()
            .SetPseudoPool(
                engine::Resources::Current().Load<game::PseudoPool>(game::PseudoPool::DEFAULT_PATH));
        engine::Transform& canvas = app::UiFactory::Canvas("Canvas").transform();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Transform& screens =
            app::UiFactory::Stretch(canvas, "Screens", glm::vec2(0.0f), glm::vec2(1.0f)).transform();
        const app::ShopScreenBuilder::Parts shop = app::ShopScreenBuilder::Build(
            screens, catalogue, &_render2D.Sprites(), &app::NavBarBuilder::AddScreen);
        shop.Menu.gameObject().SetActive(true);  // what the navigation bar does on its shop slot
        Frame();
        shop.Menu.OpenPopup(*catalogue.Ships.at(1));
    }

    // Declared first: the renderer and the sprites outlive the engine's images.
    std::unique_ptr<engine::HeadlessTarget> _target = MakeTarget();
    engine::Render2D _render2D;
    engine::UiRenderer _ui;
    engine::ManualClock _clock;
    engine::Engine _engine{Options(_clock)};
    engine::ScriptedInput _input;
};

// One frame of the shop: the engine's frame (event system raycasts, selectable tints, canvas
// update) and the UI drawn, with every tile in the scroll list and the ship popup over them.
void BM_ShopScreenFrame(benchmark::State& state) {
    ShopBenchScene scene;
    bench::MeasureFrames(state, scene, 120);
}
BENCHMARK(BM_ShopScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
