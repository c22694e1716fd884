#pragma once
// Header-only, so only the executable, which links CLI11, includes it (and its tests).
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

namespace app {

// The options of the game itself, outside the subcommands.
struct PlayOptions {
    std::filesystem::path Prefs;
    std::filesystem::path Screenshot;
    int Frames = 60;
    bool Demo = false;
    bool StartupReport = false;

    // Adds the options to `cli`, filling this.
    void AddTo(CLI::App& cli) {
        cli.add_option("--prefs", Prefs, "Preference file to use instead of the one in the user data folder");
        // An empty name would otherwise start the window instead.
        cli.add_option("--screenshot", Screenshot,
                       "Render headless (no display needed) and save the last frame as a PNG")
            ->check(CLI::Validator(
                [](std::string& path) {
                    return path.empty() ? std::string("needs a file name") : std::string();
                },
                ""));
        cli.add_option("--frames", Frames, "Frames to run before the screenshot")
            ->check(CLI::Range(1, 1000000));
        cli.add_flag("--startup-report", StartupReport,
                     "With --screenshot: print when the first frame of the menu was presented");
        cli.add_flag("--demo", Demo, "Show the engine's toolkit demo instead of the game");
    }
};

}  // namespace app
