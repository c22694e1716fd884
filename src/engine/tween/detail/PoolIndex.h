#pragma once
#include <cstdint>

namespace engine::detail {

// "No record" in the tween pools' index fields.
inline constexpr uint32_t NO_INDEX = UINT32_MAX;

// Generations are never 0, so a default-constructed handle matches nothing.
constexpr uint32_t NextGeneration(uint32_t generation) {
    return generation == UINT32_MAX ? 1 : generation + 1;
}

}  // namespace engine::detail
