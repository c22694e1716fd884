#pragma once
#include <filesystem>
#include <string>

#include <SDL_render.h>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Render2D.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameInfo.h"

namespace ui_bench {

// What every UI-only benchmark screen stands on: a 540x960 software renderer, an engine on a
// manual clock with scripted input and its preference file in a temp folder of its own. A screen
// builds its canvas in its constructor and draws a frame with StepAndDraw().
class UiScreen {
public:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    SDL_Surface* Surface() const { return _surface.get(); }

protected:
    explicit UiScreen(const std::string& prefsFolder)
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888)),
          _renderer(SDL_CreateSoftwareRenderer(_surface.get())),
          _render2D(_renderer.get(), game::GameInfo::ResourcesFolder(), _surface.get()),
          _ui(_render2D),
          _engine(Options(_clock, prefsFolder)) {
        _input.SetScreenSize(WIDTH, HEIGHT);
        _engine.SetInputBackend(&_input);
    }

    // One engine frame, then the UI drawn over the background and flushed.
    void StepAndDraw() {
        _engine.Step(1.0f / 60.0f);
        _render2D.BeginFrame();
        _render2D.Clear(BACKGROUND);
        _ui.Draw();
        SDL_RenderFlush(_renderer.get());
    }

    engine::Render2D& Render() { return _render2D; }
    engine::ScriptedInput& Input() { return _input; }

private:
    static constexpr glm::vec4 BACKGROUND{10.0f / 255.0f, 12.0f / 255.0f, 30.0f / 255.0f, 1.0f};

    static engine::EngineOptions Options(engine::ManualClock& clock, const std::string& prefsFolder) {
        engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
        options.PrefsPath = std::filesystem::temp_directory_path() / prefsFolder / "prefs.json";
        return options;
    }

    // Declared first: the renderer and the sprites outlive the engine's images.
    engine::SdlPtr<SDL_Surface> _surface;
    engine::SdlPtr<SDL_Renderer> _renderer;
    engine::Render2D _render2D;
    engine::UiRenderer _ui;
    engine::ManualClock _clock;
    engine::Engine _engine;
    engine::ScriptedInput _input;
};

}  // namespace ui_bench
