#pragma once
#include <string>

namespace sim {

// One duellist of a simulated match, by catalogue display names; RANDOM draws from the whole
// catalogue with the match's own generator, DRAWN from the front of its lists as the game draws
// the computer opponent's ship and weapons at the match's opponent level.
struct SideSetup {
    static constexpr const char* RANDOM = "random";
    static constexpr const char* DRAWN = "drawn";

    std::string Ship = RANDOM;
    // Both RANDOM, both DRAWN, or both names (they may be equal).
    std::string WeaponA = RANDOM;
    std::string WeaponB = RANDOM;

    // RANDOM or DRAWN: the match draws it.
    static bool IsDraw(const std::string& name) { return name == RANDOM || name == DRAWN; }
};

}  // namespace sim
