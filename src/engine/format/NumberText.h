#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Numbers as the game shows and saves them, the same on every machine (no locale).
class NumberText {
public:
    // Groups of three digits from the right: 1234567 -> "1 234 567", -1500 -> "-1 500".
    static std::string Grouped(std::int64_t value, char separator = ' ');
    // At least two digits, the sign before them: 5 -> "05", -5 -> "-05", 123 -> "123".
    static std::string TwoDigits(std::int64_t value);
    // The shortest text that reads back to the same float. Fixed notation unless, with the digits
    // d1..dn and the value 0.d1..dn x 10^s, s > max(n, 9) or s < -3: then "1.5E+10", "1E-05".
    // "Infinity", "-Infinity", "NaN"; negative zero is "-0".
    static std::string General(float value);
};

}  // namespace engine
