#pragma once
// Header-only, so only the executable, which links CLI11, includes it.
#include <string>

#include <CLI/CLI.hpp>

#include "sim/SimulateOptions.h"

namespace sim {

// Adds `simulate` and its options to `app`, filling `options`; after parsing, when the returned
// subcommand was given, run `sim::Simulator::Run(options, std::cout, std::cerr)` and exit with its
// result.
inline CLI::App& AddSimulateCommand(CLI::App& app, SimulateOptions& options) {
    CLI::App& command = *app.add_subcommand("simulate", "Play headless matches, computer against computer");
    command.add_option("--matches", options.Matches, "Matches (per row with --matrix)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command.add_option("--seed", options.Seed, "Run seed")->capture_default_str();
    command.add_option("--ship1", options.Ship1, "Bottom ship: display name or \"random\"")
        ->capture_default_str();
    command.add_option("--ship2", options.Ship2, "Top ship: display name or \"random\"")
        ->capture_default_str();
    command.add_option("--weapons1", options.Weapons1, "Bottom weapons \"A,B\" or \"random\"")
        ->capture_default_str();
    command.add_option("--weapons2", options.Weapons2, "Top weapons \"A,B\" or \"random\"")
        ->capture_default_str();
    command.add_option("--level", options.Level, "Opponent level, 0.1 to 1")
        ->check(CLI::Range(0.1f, 1.0f))
        ->capture_default_str();
    command.add_option("--level1", options.Level1, "Bottom pilot level, 0.1 to 1 (default: --level)")
        ->check(CLI::Range(0.1f, 1.0f));
    command.add_flag("--matrix", options.Matrix,
                     "Every ship against every ship with the two most expensive weapons; with --ship1, "
                     "every weapon pair for that ship");
    command.add_option("--jobs", options.Jobs, "Worker processes")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command.add_flag("--json", options.Json, "Print JSON instead of a table");
    command
        .add_option("--max-seconds", options.MaxSeconds, "Simulated seconds after which a match is a draw")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    return command;
}

}  // namespace sim
