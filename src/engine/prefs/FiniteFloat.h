#pragma once
#include <cmath>
#include <optional>

namespace engine {

// The float nearest to a number read from JSON, or nothing when that float would not be finite.
inline std::optional<float> FiniteFloat(double value) {
    // Halfway between the largest float and 2^128: doubles below it narrow to a finite float (the
    // shortest text of the largest float, 3.4028235e38, lies just above the largest float).
    // Narrowing anything beyond is undefined, not infinity.
    constexpr double FLOAT_ROUNDING_LIMIT = 0x1.ffffffp127;
    if (std::abs(value) < FLOAT_ROUNDING_LIMIT) return static_cast<float>(value);
    return std::nullopt;
}

}  // namespace engine
