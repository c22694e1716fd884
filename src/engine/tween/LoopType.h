#pragma once
#include <cstdint>

namespace engine {

// How a looping tween repeats. Restart replays from the start value; Yoyo plays forwards, then
// backwards, each direction counting as one loop; Incremental adds the change again on every loop
// (a tween of change C ends at start + loops * C). Sequences treat Incremental as Restart.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

}  // namespace engine
