#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/tween/detail/PoolIndex.h"
#include "engine/tween/detail/TweenOps.h"

namespace engine::detail {

// The cold part of a tween, parallel to its TweenCore: read when it starts, ends or joins a
// sequence, and every frame only for payloads too wide for the core.
struct TweenExtra {
    static constexpr std::size_t WIDE_SIZE = 64;

    alignas(16) std::byte Wide[WIDE_SIZE];
    const TweenOps* Ops = nullptr;
    float Delay = 0.0f;
    uint32_t Callbacks = NO_INDEX;  // its TweenCallbacks, taken on the first callback set
    uint8_t Options = 0;            // TweenOps option bits
    bool FixedEase = false;         // punches shape their own curve
    bool Reversed = false;          // From() already set the start value
};

}  // namespace engine::detail
