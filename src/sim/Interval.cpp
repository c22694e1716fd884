/*
 * Computes a confidence range for a success rate from plain counts.
 */
#include "sim/Interval.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {
constexpr double Z95 = 1.959963984540054;
}

Interval Interval::Wilson(int64_t successes, int64_t trials) {
    // No trials say nothing about the rate, so the whole range is returned and the division
    // avoided.
    if (trials <= 0) return {0.0, 1.0};
    const auto n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = Z95 * Z95;
    const double denominator = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = Z95 / denominator * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    // 5 successes in 10 trials give a centre of 0.5 and a half width of about 0.263, so roughly
    // 0.237 to 0.763.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace sim
