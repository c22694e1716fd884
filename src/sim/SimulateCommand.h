#pragma once
// Header-only, so only the executable, which links CLI11, includes it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "sim/MergeOptions.h"
#include "sim/Shard.h"
#include "sim/SimulateOptions.h"

namespace sim {

namespace detail {

inline std::string BoundText(int64_t bound) {
    return std::to_string(bound);
}

inline std::string BoundText(double bound) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", bound);
    return text;
}

// A number from `low` to `high`, read as `T` (integers as the widest type, so that any number out
// of range gets this message). Unlike CLI11's own ranges it refuses nan and infinity, and prints
// short bounds.
template <class T>
CLI::Validator Between(T low, T high) {
    const std::string range = "from " + BoundText(low) + " to " + BoundText(high);
    const std::string kind = std::is_integral_v<T> ? "a whole number " : "a number ";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            T value{};
            const bool read = CLI::detail::lexical_cast(text, value);
            if (read && value >= low && value <= high) return {};  // nan fails both comparisons
            return "must be " + kind + range + ", not " + text;
        },
        range);
}

inline CLI::Validator Level() {
    return Between(SimulateOptions::MIN_LEVEL, SimulateOptions::MAX_LEVEL);
}

inline CLI::Validator ShardText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string error;
            return Shard::Parse(text, error) ? std::string() : error;
        },
        "K/N");
}

}  // namespace detail

// Adds `simulate` and its options to `app`, filling `options`; after parsing, when the returned
// subcommand was given, run `sim::Simulator::Run(options, std::cout, std::cerr)` and exit with its
// result.
inline CLI::App& AddSimulateCommand(CLI::App& app, SimulateOptions& options) {
    CLI::App& command = *app.add_subcommand(
        "simulate", "Play headless matches, the computer against the computer or an idle player");
    command.add_option("--matches", options.Matches, "Matches (per row with --matrix)")
        ->check(detail::Between<int64_t>(1, SimulateOptions::MAX_MATCHES))
        ->capture_default_str();
    command.add_option("--seed", options.Seed, "Run seed")->capture_default_str();
    command
        .add_option("--ship1", options.Ship1,
                    "Bottom ship: display name, \"random\" or \"drawn\" (as the game draws its opponent's)")
        ->capture_default_str();
    command.add_option("--ship2", options.Ship2, "Top ship: display name, \"random\" or \"drawn\"")
        ->capture_default_str();
    command.add_option("--weapons1", options.Weapons1, "Bottom weapons \"A,B\", \"random\" or \"drawn\"")
        ->capture_default_str();
    command.add_option("--weapons2", options.Weapons2, "Top weapons \"A,B\", \"random\" or \"drawn\"")
        ->capture_default_str();
    command.add_option("--level", options.Level, "Opponent level")
        ->check(detail::Level())
        ->capture_default_str();
    command.add_option("--level1", options.Level1, "Bottom pilot level (default: --level)")
        ->check(detail::Level());
    command
        .add_option("--pilot1", options.Pilot1,
                    "Bottom pilot: \"computer\" or \"idle\" (never steers or switches)")
        ->check(CLI::IsMember({SimulateOptions::COMPUTER_PILOT, SimulateOptions::IDLE_PILOT}))
        ->capture_default_str();
    command.add_flag("--matrix", options.Matrix,
                     "Every ship against every ship with the two most expensive weapons; with --ship1, "
                     "every weapon pair for that ship");
    command.add_option("--jobs", options.Jobs, "Worker processes")
        ->check(detail::Between<int64_t>(1, SimulateOptions::MAX_JOBS))
        ->capture_default_str();
    command.add_flag("--json", options.Json, "Print JSON instead of a table");
    command
        .add_option("--max-seconds", options.MaxSeconds, "Simulated seconds after which a match is a draw")
        ->check(detail::Between(SimulateOptions::MIN_MATCH_SECONDS, SimulateOptions::MAX_MATCH_SECONDS))
        ->capture_default_str();
    command
        .add_option_function<std::string>(
            "--shard",
            [&options](const std::string& text) {
                std::string checked;  // by the validator, before this runs
                options.OnlyShard = Shard::Parse(text, checked);
            },
            "Play only shard K of N (K from 1 to N: the K-th of N contiguous blocks of the matches) and "
            "print its output, always JSON, for simulate-merge")
        ->check(detail::ShardText());
    return command;
}

// Adds `simulate-merge` to `app`, filling `options`; after parsing, when the returned subcommand
// was given, run `sim::ShardMerge::Run(options, std::cout, std::cerr)` and exit with its result.
inline CLI::App& AddMergeCommand(CLI::App& app, MergeOptions& options) {
    CLI::App& command = *app.add_subcommand(
        "simulate-merge", "Print the report of one simulate run from the outputs of all its --shard runs");
    command.add_option("files", options.Files, "Every shard's output, once each, in any order")->required();
    command.add_flag("--json", options.Json, "Print JSON instead of a table");
    return command;
}

}  // namespace sim
