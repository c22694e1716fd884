#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "sim/Shard.h"
#include "sim/SideSetup.h"

namespace sim {

// The options of `starduel simulate`.
struct SimulateOptions {
    // Matches of a whole run, every row together: a match's seed comes from its 32-bit number.
    static constexpr int64_t MAX_MATCHES = std::numeric_limits<int32_t>::max();
    // Each worker is a whole game process; more than this only crowds the machine.
    static constexpr int MAX_JOBS = 256;
    static constexpr float MIN_LEVEL = 0.1f;
    static constexpr float MAX_LEVEL = 1.0f;
    // A longer cap lets a stalemate cost minutes of processor time per match.
    static constexpr float MIN_MATCH_SECONDS = 1.0f;
    static constexpr float MAX_MATCH_SECONDS = 3600.0f;
    // Who flies the bottom ship: the computer, or nobody (a player who never touches the screen:
    // the ship stays on its marker with its first weapon and still fires).
    static constexpr const char* COMPUTER_PILOT = "computer";
    static constexpr const char* IDLE_PILOT = "idle";

    // Per pairing: with Matrix, every row plays this many.
    int Matches = 100;
    uint32_t Seed = 1;
    // Display names, "random" or "drawn" (see SideSetup); weapons as "A,B" (one name means the
    // same weapon twice).
    std::string Ship1 = SideSetup::RANDOM;
    std::string Ship2 = SideSetup::RANDOM;
    std::string Weapons1 = SideSetup::RANDOM;
    std::string Weapons2 = SideSetup::RANDOM;
    // The opponent level; the bottom pilot flies at Level1, or at Level when Level1 is negative.
    float Level = 1.0f;
    float Level1 = -1.0f;
    std::string Pilot1 = COMPUTER_PILOT;
    // Every ship against every ship, both with the two most expensive weapons; with Ship1 set,
    // every pair of two different weapons on Ship1 against Ship2 with Weapons2.
    bool Matrix = false;
    // Worker processes; the game's singletons live once per process.
    int Jobs = 1;
    bool Json = false;
    // Plays only this shard of the run and prints its output for a merge (always JSON).
    std::optional<Shard> OnlyShard;
    // Simulated seconds after which a match counts as a draw.
    float MaxSeconds = 180.0f;

    // Every number within its limits (nan and infinity are not) and a known pilot; the command line
    // checks each option with its own message first.
    bool InLimits() const;
    bool BottomIdle() const { return Pilot1 == IDLE_PILOT; }
};

}  // namespace sim
