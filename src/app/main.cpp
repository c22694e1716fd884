#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/ManualClock.h"
#include "game/GameInfo.h"

int main(int argc, char** argv) {
    CLI::App app{std::string(game::GameInfo::TITLE) + ": a duel of two spaceships"};
    std::filesystem::path prefsPath;
    int frames = 10;
    app.add_option("--prefs", prefsPath, "Preference file to use instead of the one in the user data folder");
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::Range(1, 1000000));
    CLI11_PARSE(app, argc, argv);

    engine::Random::Shared().InitState(engine::Random::EntropySeed());
    // Until the window lands the game runs its engine headless, to prove the build and the data.
    engine::ManualClock clock;
    engine::EngineOptions options = engine::EngineOptions::WithClock(clock);
    options.PrefsPath = prefsPath;
    engine::Engine engine(options);
    engine::GameObject::Create("Probe");
    engine.RunFrames(frames, 1.0f / 60.0f);
    engine.Quit();
    std::printf("%s: the engine ran %d frames headless; the window comes with the presentation work.\n",
                game::GameInfo::TITLE, frames);
    return 0;
}
