#pragma once
#include <cstdint>

#include "engine/tween/InlineCallback.h"
#include "engine/tween/detail/PoolIndex.h"

namespace engine::detail {

// One entry of a sequence's timeline: a nested tween (Tween set) or a callback (Tween = NO_INDEX).
struct SequenceElement {
    float Start = 0.0f;   // sequence time where it begins (insertion time + the tween's delay)
    float Length = 0.0f;  // duration x loops; 0 for callbacks
    uint32_t Tween = NO_INDEX;
    bool Done = false;  // reached its end in the current loop's direction
    InlineCallback Callback;
};

}  // namespace engine::detail
