#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "ads/KyAdsManager.h"
#include "analytics/Orvesh.h"
#include "app/GameScene.h"
#include "app/Presenter.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/random/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "game/GameInfo.h"
#include "game/GameManager.h"
#include "game/Popup.h"
#include "game/PopupEndgame.h"
#include "game/Ship.h"
#include "ui/NavBarManager.h"

namespace render_bench {

// The whole game as `starduel --screenshot` runs it (the app's scenes, presenter and headless
// 540x960 target), brought to one of its screens by the calls its buttons make. Frame() is one
// engine frame with the frame drawn and flushed; the drawing's own time and allocations are kept
// apart, since the game's logic is not the renderer's.
class GameScreens {
public:
    enum class Screen { MainMenu, Settings, Shop, Match, ResultPopup, AdScreen };

    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    static constexpr uint32_t SEED = 7;

    static const char* Name(Screen screen) {
        constexpr const char* NAMES[] = {"main_menu", "settings",     "shop",
                                         "match",     "result_popup", "ad_screen"};
        return NAMES[static_cast<int>(screen)];
    }

    explicit GameScreens(Screen screen) : _screen(screen) {
        _input.SetScreenSize(WIDTH, HEIGHT);
        _engine.SetInputBackend(&_input);
        _engine.SetRenderHook(&GameScreens::Draw, this);
        engine::Random::Shared().InitState(SEED);
        analytics::Orvesh::Initialize(_folder / "analytics.jsonl");
        app::GameScene::Register(_engine.Scenes(), &_presenter.Sprites());
        _engine.Scenes().LoadSceneNow(app::GameScene::LOADER_SCENE);
        while (_engine.Scenes().ActiveScene().BuildIndex() != app::GameScene::GAME_SCENE) Frame();
        Open();
    }

    ~GameScreens() { _engine.Quit(); }

    void Frame() { _engine.Step(FRAME); }

    // Whether the screen is still the one asked for: a match ends when a ship is destroyed.
    bool Showing() const {
        game::GameManager* manager = game::GameManager::Instance();
        switch (_screen) {
            case Screen::Match:
                return manager->PlayerShip && !manager->MatchEnding();
            case Screen::ResultPopup:
                return game::Popup::AnyOpen();
            case Screen::AdScreen:
                return ads::KyAdsManager::AdDisplayer() != nullptr;
            default:
                return !manager->PlayerShip;
        }
    }

    // Back to the screen once it has changed: a match that ended is collected and a new one
    // started. The frames this takes are not in the drawing's totals.
    void Reopen() {
        const double seconds = _drawSeconds;
        const std::size_t allocations = _drawAllocations;
        if (_screen == Screen::Match) {
            RunUntil([] { return game::Popup::AnyOpen(); });
            game::PopupEndgame::Instance()->Collect(1);
            RunUntil([] { return !game::GameManager::Instance()->PlayerShip; });
        }
        Open();
        _drawSeconds = seconds;
        _drawAllocations = allocations;
    }

    // The drawing's totals since the last reset.
    void ResetDrawTotals() {
        _drawSeconds = 0.0;
        _drawAllocations = 0;
    }
    double DrawSeconds() const { return _drawSeconds; }
    std::size_t DrawAllocations() const { return _drawAllocations; }
    // The last frame as a PNG, to compare the pictures of two builds.
    bool Save(const std::filesystem::path& path) { return _target->SavePng(path); }

private:
    static std::unique_ptr<engine::HeadlessTarget> MakeTarget() {
        std::string error;
        return engine::HeadlessTarget::Create(WIDTH, HEIGHT, error);
    }
    // A new player in a fresh folder each run.
    static engine::EngineOptions Options(engine::ManualClock& clock, const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
        options.PrefsPath = folder / "prefs.json";
        return options;
    }

    static void Draw(void* self) {
        auto& screens = *static_cast<GameScreens*>(self);
        const bench::AllocationScope allocations;
        const auto start = std::chrono::steady_clock::now();
        screens._presenter.Draw();
        screens._target->Present();
        screens._drawSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        screens._drawAllocations += allocations.Count();
    }

    void Open() {
        game::GameManager& manager = *game::GameManager::Instance();
        switch (_screen) {
            case Screen::MainMenu:
                break;
            case Screen::Settings:
                ui::NavBarManager::Instance()->OpenMenu(ui::ScrollMenuType::Settings);
                break;
            case Screen::Shop:
                ui::NavBarManager::Instance()->OpenMenu(ui::ScrollMenuType::Shop);
                break;
            case Screen::Match:
                manager.StartGame();
                RunUntil([&] { return manager.PlayerShip && manager.PlayerShip->Started(); });
                break;
            case Screen::ResultPopup:
                manager.StartGame();
                RunUntil([&] { return manager.PlayerShip && manager.PlayerShip->Started(); });
                manager.EndGame(true);
                RunUntil([] { return game::Popup::AnyOpen(); });
                break;
            case Screen::AdScreen:
                ads::KyAdsManager::ShowRewardedVideo([] {}, "bench");
                break;
        }
    }

    template <class Done>
    void RunUntil(const Done& done) {
        for (int i = 0; i < MAX_WAIT_FRAMES && !done(); ++i) Frame();
    }

    static constexpr int MAX_WAIT_FRAMES = 60 * 30;

    Screen _screen;
    std::filesystem::path _folder = std::filesystem::temp_directory_path() / "starduel-screens-bench";
    // Declared first: the renderer and the sprites outlive the engine's images.
    std::unique_ptr<engine::HeadlessTarget> _target = MakeTarget();
    engine::ManualClock _clock;
    engine::Engine _engine{Options(_clock, _folder)};
    app::Presenter _presenter{_engine, *_target};
    engine::ScriptedInput _input;
    double _drawSeconds = 0.0;
    std::size_t _drawAllocations = 0;
};

}  // namespace render_bench
