/*
 * Holds the game's command-line options and registers them with CLI11. AddTo ties each option to a
 * field of this object, so the object must stay in place until parsing is done; fields whose
 * option is not given keep their defaults. Validators turn bad text away with a message before a
 * value is stored, and the size and screen checks share their helpers with the code that uses the
 * values or lists them.
 */
#pragma once
// Header-only, so only the executable, which links CLI11, includes it (and its tests).
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "app/ScreenStage.h"
#include "engine/platform/HeadlessTarget.h"

namespace app {

// The options of the game itself, outside the subcommands.
struct PlayOptions {
    std::filesystem::path Prefs;
    std::filesystem::path Screenshot;
    std::string Screen;
    int Frames = 60;
    int Width = engine::HeadlessTarget::DEFAULT_WIDTH;
    int Height = engine::HeadlessTarget::DEFAULT_HEIGHT;
    bool Demo = false;
    bool StartupReport = false;

    // "800x600" into its two numbers, each from 100 to 4096; false for anything else.
    static bool ParseSize(const std::string& text, int& width, int& height) {
        // Splits at the first lower-case x, so "800x600x2" leaves "600x2" for the height and fails
        // on its digits. A false result can still have written the width: "800x50" sets it to 800
        // before the height is refused.
        const size_t x = text.find('x');
        if (x == std::string::npos) return false;
        return ParseDimension(text.substr(0, x), width) && ParseDimension(text.substr(x + 1), height);
    }

    // Adds the options to `cli`, filling this.
    void AddTo(CLI::App& cli) {
        cli.add_option("--prefs", Prefs, "Preference file to use instead of the one in the user data folder");
        // An empty name would otherwise start the window instead.
        cli.add_option("--screenshot", Screenshot,
                       "Render headless (no display needed) and save the last frame as a PNG")
            ->check(CLI::Validator(
                [](std::string& path) {
                    // CLI11 takes an empty string from a validator as acceptance and any other
                    // text as the error to show.
                    return path.empty() ? std::string("needs a file name") : std::string();
                },
                ""));
        // The callback can ignore ParseSize's result because the check below has already accepted
        // the text when it runs.
        cli.add_option_function<std::string>(
               "--size", [this](const std::string& text) { ParseSize(text, Width, Height); },
               "With --screenshot: the screen's size in pixels, WIDTHxHEIGHT (default 540x960)")
            ->check(CLI::Validator(
                [](std::string& text) {
                    // Parsed into locals, so a refused size never touches Width or Height.
                    int width = 0, height = 0;
                    return ParseSize(text, width, height)
                               ? std::string()
                               : std::string("expected WIDTHxHEIGHT, each 100 to 4096");
                },
                "WIDTHxHEIGHT"));
        cli.add_option("--screen", Screen,
                       "With --screenshot: the screen to show after the frames: " + ScreenList())
            ->check(CLI::Validator(
                [](std::string& name) {
                    return ScreenStage::IsKnown(name) ? std::string()
                                                      : "unknown screen; one of " + ScreenList();
                },
                "NAME"));
        // At least one frame must run, or there would be no last frame to save. Both ends of the
        // range are allowed.
        cli.add_option("--frames", Frames, "Frames to run before the screenshot")
            ->check(CLI::Range(1, 1000000));
        cli.add_flag("--startup-report", StartupReport,
                     "With --screenshot: print when the first frame of the menu was presented");
        cli.add_flag("--demo", Demo, "Show the engine's toolkit demo instead of the game");
    }

private:
    // Used by both the help text and the error message, so the two name the same screens.
    static std::string ScreenList() {
        std::string list;
        for (const std::string_view name : ScreenStage::Names())
            list += (list.empty() ? "" : ", ") + std::string(name);
        return list;
    }
    static bool ParseDimension(const std::string& digits, int& out) {
        // Four digits at most keeps std::stoi within int, and allowing digits only rules out signs
        // and spaces. "0800" passes and reads as 800.
        if (digits.empty() || digits.size() > 4) return false;
        for (const char c : digits)
            if (c < '0' || c > '9') return false;
        out = std::stoi(digits);
        // The value is written before the range is checked: "50" leaves 50 in out and returns
        // false.
        return out >= 100 && out <= 4096;
    }
};

}  // namespace app
