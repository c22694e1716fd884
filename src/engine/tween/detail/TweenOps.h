#pragma once
#include <cstdint>

namespace engine {
class TweenManager;
}

namespace engine::detail {

// Writes the value at eased progress `progress` (0 = start, 1 = end, beyond for overshoot and
// incremental loops). False when the target object no longer exists.
using ApplyFn = bool (*)(void* payload, float progress);

// Advances the run of consecutive tweens that share this function, starting at `first` of pool
// block `block`; returns the index after the run.
using RunFn = uint32_t (*)(TweenManager& manager, uint32_t block, uint32_t first, float scaledDelta,
                           float unscaledDelta);

// What a tween does with its value, per payload type (see TweenManager::OpsFor).
struct TweenOps {
    // Option bits, kept with the tween's cold record.
    static constexpr uint8_t RELATIVE = 1 << 0;  // the end value is an offset from the start
    static constexpr uint8_t SHORTEST = 1 << 1;  // Euler angles wrap each axis into [-180, 180]

    ApplyFn Apply;
    // Reads the start value when the tween first plays. False when the target is gone.
    bool (*Begin)(void* payload, uint8_t options);
    // Turns the tween around at once: it will run from the given value to the current one.
    bool (*Reverse)(void* payload, uint8_t options);
    // The frame loop's advancers for this payload type, by update mode.
    RunFn ScaledRun;
    RunFn UnscaledRun;
};

}  // namespace engine::detail
