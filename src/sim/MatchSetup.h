#pragma once
#include <cstdint>

#include "sim/SideSetup.h"

namespace sim {

// Everything one simulated match depends on; the same setup always plays the same match.
struct MatchSetup {
    SideSetup Bottom;  // the player's ship
    SideSetup Top;     // the enemy ship
    // The opponent level, 0.1 to 1, reached through the lifetime gold the way the game does.
    float Level = 1.0f;
    // The bottom pilot's level; negative follows the opponent level.
    float BottomLevel = -1.0f;
    // Nobody flies the bottom ship: it never steers or switches weapons, and still fires.
    bool BottomIdle = false;
    uint32_t Seed = 1;
    // A match still running after this many simulated seconds is a draw.
    float MaxSeconds = 180.0f;
};

}  // namespace sim
