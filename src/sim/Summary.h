#pragma once
#include <cstdint>

#include "sim/Interval.h"

namespace sim {

// The statistics of one pairing's matches (see Tally).
struct Summary {
    int Matches = 0;
    int BottomWins = 0;
    int TopWins = 0;
    int Draws = 0;
    Interval BottomWinRate;
    Interval TopWinRate;
    double MeanSeconds = 0.0;
    double SdSeconds = 0.0;  // sample standard deviation
    double MeanReward = 0.0;
    int64_t BottomHits = 0;
    int64_t BottomShots = 0;
    int64_t TopHits = 0;
    int64_t TopShots = 0;
};

}  // namespace sim
