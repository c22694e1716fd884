#pragma once
#include <cstdint>

namespace sim {

// A confidence interval of a proportion.
struct Interval {
    double Low = 0.0;
    double High = 0.0;

    // The Wilson score interval at 95 %: well behaved at 0 and n successes and for small n.
    static Interval Wilson(int64_t successes, int64_t trials);
};

}  // namespace sim
