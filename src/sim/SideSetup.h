#pragma once
#include <string>

namespace sim {

// One duellist of a simulated match, by catalogue display names; RANDOM draws from the catalogue
// with the match's own generator.
struct SideSetup {
    static constexpr const char* RANDOM = "random";

    std::string Ship = RANDOM;
    // Both RANDOM, or both names (they may be equal).
    std::string WeaponA = RANDOM;
    std::string WeaponB = RANDOM;
};

}  // namespace sim
