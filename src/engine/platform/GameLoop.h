#pragma once

namespace engine {

class Engine;
class RenderTarget;
class SdlInputBackend;

// Drives the engine: each frame pumps SDL's events into the input backend (focus and quit reach
// the engine before the frame), runs the frame, whose render hook draws into the target, and
// presents it. The render hook draws the whole frame, clearing first.
//
//   auto window = engine::Window::Create({.Title = "Starduel"}, error);
//   engine::Engine engine;
//   engine::SdlInputBackend input(engine, *window);
//   engine::GameLoop loop(engine, *window, input);
//   loop.Run();
class GameLoop {
public:
    static constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;

    // Installs `input` as the engine's backend until the loop goes; all three must outlive it.
    GameLoop(Engine& engine, RenderTarget& target, SdlInputBackend& input);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // On the engine's own clock, paced to the target frame rate, until the engine asks to quit.
    void Run();
    // Headless: `count` frames of exactly HEADLESS_FRAME_SECONDS on the engine's manual clock,
    // fewer if the engine asks to quit. False, with an error line, when the clock is not manual.
    bool RunFrames(int count);

private:
    // False when the events asked to quit, and no frame ran.
    bool RunFrame();

    Engine& _engine;
    RenderTarget& _target;
    SdlInputBackend& _input;
};

}  // namespace engine
