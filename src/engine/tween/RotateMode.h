#pragma once
#include <cstdint>

namespace engine {

// How an Euler-angle rotation tween gets from the current angles to the target ones. Full turns
// each axis by the whole difference (0 to 350 spins 350 degrees); Shortest wraps each axis'
// difference into [-180, 180] (0 to 350 turns -10 degrees).
enum class RotateMode : uint8_t { Full, Shortest };

}  // namespace engine
