#pragma once
#include <cstdint>
#include <type_traits>

namespace sim {

// The outcome of one simulated match. Plain data: workers send it through a pipe as raw bytes.
struct MatchRecord {
    enum Outcome : int32_t { Draw = 0, BottomWins = 1, TopWins = 2 };

    int32_t Index = 0;  // position in the run, so results merge in match order
    int32_t Result = Draw;
    float Seconds = 0.0f;
    // The bottom ship's gold for the match, as the result popup would pay it.
    int32_t Reward = 0;
    int32_t BottomLifePercent = 0;
    int32_t TopLifePercent = 0;
    int32_t BottomHits = 0;  // hits landed by the bottom ship
    int32_t BottomShots = 0;
    int32_t TopHits = 0;
    int32_t TopShots = 0;
};

static_assert(std::is_trivially_copyable_v<MatchRecord>);

}  // namespace sim
