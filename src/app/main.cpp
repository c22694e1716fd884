#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "analytics/Orvesh.h"
#include "app/DemoScene.h"
#include "app/GameScene.h"
#include "app/Monkey.h"
#include "app/PlayOptions.h"
#include "app/Presenter.h"
#include "app/StartupCheck.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlInputBackend.h"
#include "engine/platform/StagedFile.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "game/GameInfo.h"
#include "game/GameSounds.h"
#include "sim/ShardMerge.h"
#include "sim/SimulateCommand.h"
#include "sim/Simulator.h"

namespace {

constexpr int MIN_WINDOW_WIDTH = 360;
constexpr int MIN_WINDOW_HEIGHT = 480;

void LoadFirstScene(engine::Engine& engine, const app::PlayOptions& options, app::Presenter& presenter) {
    if (options.Demo) {
        engine.Scenes().AddScene("Demo", &app::DemoScene::Build);
    } else {
        // The event log sits beside the preference file (with --prefs too).
        engine.Scenes().AddStartupHook(
            [] { analytics::Orvesh::Initialize(analytics::Orvesh::DefaultLogPath()); });
        // Sounds are made only where a device opened; headless runs stay silent and fast.
        engine.Scenes().AddStartupHook([] {
            game::GameSounds::Load();
            game::GameSounds::MenuMusic();
        });
        app::GameScene::Register(engine.Scenes(), &presenter.Sprites());
    }
    engine.Scenes().LoadSceneNow(0);
}

// Frames one by one until the first scene after the loader has been presented, which is the
// menu, then prints when that was: the process's CPU time, which counts the dynamic loader and
// holds on a busy machine, and the wall time since main began.
bool RunReportingStartup(engine::Engine& engine, engine::GameLoop& loop, int frames,
                         std::chrono::steady_clock::time_point mainStart) {
    for (int i = 0; i < frames; ++i) {
        // A scene loads at the end of a frame: this frame draws the scene active before it.
        const bool menu = engine.Scenes().ActiveScene().BuildIndex() != 0;
        if (!loop.RunFrames(1)) return false;
        if (!menu) continue;
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStart).count();
        std::printf(
            "First menu frame %d presented: %.1f ms CPU since process start, %.1f ms wall since main\n",
            i + 1, double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6, wall);
        return loop.RunFrames(frames - i - 1);
    }
    return true;
}

int ExitCode() {
    return app::StartupCheck::Failed() ? 1 : 0;
}

// The game on `target`: the engine with the options' preference file, its presenter, input and
// loop, and the first scene loading; `drive` runs the engine's loop and says how the run went.
template <class Drive>
auto Play(engine::RenderTarget& target, engine::EngineOptions engineOptions, const app::PlayOptions& options,
          const Drive& drive) {
    engineOptions.PrefsPath = options.Prefs;
    engine::Engine engine(engineOptions);
    app::Presenter presenter(engine, target);
    engine::SdlInputBackend input(engine, target);
    engine::GameLoop loop(engine, target, input);
    LoadFirstScene(engine, options, presenter);
    return drive(engine, loop);
}

int RunWindowed(const app::PlayOptions& options) {
    std::string error;
    // Smaller, the screens' smallest texts stop being readable.
    auto window = engine::Window::Create({.Title = game::GameInfo::TITLE,
                                          .MinimumWidth = MIN_WINDOW_WIDTH,
                                          .MinimumHeight = MIN_WINDOW_HEIGHT},
                                         error);
    if (!window) {
        std::fprintf(stderr, "%s. Run headless with: starduel --screenshot out.png --frames 60\n",
                     error.c_str());
        return 1;
    }
    engine::EngineOptions engineOptions = game::GameInfo::EngineOptions();
    engineOptions.OpenAudio = true;
    return Play(*window, engineOptions, options, [](engine::Engine&, engine::GameLoop& loop) {
        loop.Run();
        return ExitCode();
    });
}

// Renders with the software renderer into an image: no display needed.
int RunHeadless(const app::PlayOptions& options, std::chrono::steady_clock::time_point mainStart) {
    std::string error;
    // Set up first: a path that cannot be written fails before any frame is drawn.
    const std::unique_ptr<engine::StagedFile> screenshot =
        engine::StagedFile::Create(options.Screenshot, error);
    if (!screenshot) {
        std::fprintf(stderr, "Cannot save the screenshot: %s\n", error.c_str());
        return 1;
    }
    auto target = engine::HeadlessTarget::Create(options.Width, options.Height, error);
    if (!target) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::ManualClock clock;
    const bool saved =
        Play(*target, game::GameInfo::EngineOptions(&clock), options,
             [&](engine::Engine& engine, engine::GameLoop& loop) {
                 const bool ran = options.StartupReport
                                      ? RunReportingStartup(engine, loop, options.Frames, mainStart)
                                      : loop.RunFrames(options.Frames);
                 const bool reached =
                     ran && (options.Screen.empty() || app::ScreenStage::Reach(options.Screen, loop));
                 return reached && ExitCode() == 0 && target->SavePng(*screenshot);
             });
    if (!saved) return 1;
    std::printf("Saved frame %d to %s\n", options.Frames, options.Screenshot.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto mainStart = std::chrono::steady_clock::now();
    CLI::App cli{std::string(game::GameInfo::TITLE) + ": a duel of two spaceships"};
    app::PlayOptions options;
    options.AddTo(cli);

    app::Monkey::Options monkey;
    CLI::App* monkeyCommand =
        cli.add_subcommand("monkey", "Play the game headless with random input, checking it");
    monkeyCommand->add_option("--frames", monkey.Frames, "Frames to play")->check(CLI::Range(1L, 100000000L));
    monkeyCommand->add_option("--seed", monkey.Seed, "Seed of the random input");
    monkeyCommand->add_option("--prefs", monkey.Prefs,
                              "Preference file (default: a new private folder, removed when the run passes)");
    monkeyCommand->add_option("--save-log", monkey.SaveLog, "Record every save's values in this file");
    sim::SimulateOptions simulate;
    CLI::App& simulateCommand = sim::AddSimulateCommand(cli, simulate);
    sim::MergeOptions merge;
    CLI::App& mergeCommand = sim::AddMergeCommand(cli, merge);
    CLI11_PARSE(cli, argc, argv);

    if (simulateCommand.parsed()) return sim::Simulator::Run(simulate, std::cout, std::cerr);
    if (mergeCommand.parsed()) return sim::ShardMerge::Run(merge, std::cout, std::cerr);
    if (monkeyCommand->parsed()) return app::Monkey(monkey).Run(std::cout, std::cerr);

    if (!options.Screenshot.empty()) return RunHeadless(options, mainStart);  // fixed seed: repeatable images
    engine::Random::Shared().InitState(engine::Random::EntropySeed());
    return RunWindowed(options);
}
