#pragma once
#include <algorithm>
#include <cstdint>

namespace engine::detail {

// Loop counts as stored: -1 for forever, otherwise at least one play.
constexpr int32_t NormalisedLoops(int loops) {
    return loops < 0 ? -1 : std::max(loops, 1);
}
// Plays of a loop count where forever cannot apply (inside sequences, zero-length tweens).
constexpr int32_t FiniteLoops(int32_t loops) {
    return std::max(loops, 1);
}

}  // namespace engine::detail
