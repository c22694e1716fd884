#include "engine/platform/GameLoop.h"

#include <SDL_events.h>

#include "engine/log/Log.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlInputBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

bool QuitPending() {
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

}  // namespace

GameLoop::GameLoop(Engine& engine, RenderTarget& target, SdlInputBackend& input)
    : _engine(engine), _target(target), _input(input) {
    _engine.SetInputBackend(&_input);
}

GameLoop::~GameLoop() {
    _engine.SetInputBackend(nullptr);
}

void GameLoop::Run() {
    FramePacer pacer(Time::TARGET_FRAME_RATE);
    pacer.Start();
    while (!_engine.QuitRequested() && RunFrame()) pacer.WaitForNextFrame();
}

bool GameLoop::RunFrames(int count) {
    auto* clock = dynamic_cast<ManualClock*>(&_engine.GetClock());
    if (!clock) {
        Log::Error("A headless run needs an engine on a manual clock");
        return false;
    }
    for (int i = 0; i < count && !_engine.QuitRequested(); ++i) {
        clock->Advance(HEADLESS_FRAME_SECONDS);
        if (!RunFrame()) break;
    }
    return true;
}

bool GameLoop::RunFrame() {
    // Taking a quit request, the engine flushes the preference store, which a busy disk can
    // stretch to seconds: the window goes first, so that closing it takes effect at once.
    if (QuitPending()) _target.Hide();
    _input.PumpEvents();
    if (_engine.QuitRequested()) return false;
    _engine.Frame();
    _target.Present();
    return true;
}

}  // namespace engine
