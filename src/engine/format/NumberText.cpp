/*
 * Turns numbers into display text. General splits a float into its shortest digits and a power of
 * ten, then lays them out in plain or exponent notation. The integer methods format the value
 * directly and only place separators or padding zeros.
 */
#include "engine/format/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace engine {
namespace {

// A finite, non-zero magnitude as its significant digits d1..dn and the exponent s of
// 0.d1..dn x 10^s.
struct Decimal {
    std::string Digits;
    int Exponent = 0;
};

// fmt gives the shortest round-trip digits, in a layout of its own ("15000000000", "0.0001",
// "1e-05", "3.4028235e+38"): read the digits and the point's place back out of it.
Decimal ShortestDecimal(float magnitude) {
    const std::string text = fmt::format("{}", magnitude);
    const std::size_t exponentAt = text.find('e');
    const std::string_view mantissa = std::string_view(text).substr(0, exponentAt);
    int exponent = 0;
    if (exponentAt != std::string::npos) {
        const char* first = text.data() + exponentAt + 1;
        // from_chars accepts a minus sign but not a plus.
        if (*first == '+') ++first;
        std::from_chars(first, text.data() + text.size(), exponent);
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    Decimal decimal;
    for (char c : mantissa) {
        if (c != '.') decimal.Digits += c;
    }
    const std::size_t leadingZeros = decimal.Digits.find_first_not_of('0');
    // Zeros ahead of the first significant digit lower the exponent: "0.0001" has four, counting
    // the one before the dot, so it becomes digits "1" with exponent 1 - 4 = -3. The magnitude
    // must not be zero.
    decimal.Digits.erase(0, leadingZeros);
    decimal.Digits.erase(decimal.Digits.find_last_not_of('0') + 1);
    decimal.Exponent = static_cast<int>(point) - static_cast<int>(leadingZeros) + exponent;
    return decimal;
}

std::string Scientific(const Decimal& decimal) {
    std::string text(1, decimal.Digits[0]);
    if (decimal.Digits.size() > 1) text += "." + decimal.Digits.substr(1);
    // One digit stands before the point here: 0.15 x 10^11 becomes 1.5E+10.
    const int exponent = decimal.Exponent - 1;
    return text + fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
}

std::string Fixed(const Decimal& decimal) {
    const int count = static_cast<int>(decimal.Digits.size());
    // Three cases by where the point falls: "1" with -3 gives 0.0001, "15" with 4 gives 1500,
    // "125" with 2 gives 12.5.
    if (decimal.Exponent <= 0) return "0." + std::string(-decimal.Exponent, '0') + decimal.Digits;
    if (decimal.Exponent >= count) return decimal.Digits + std::string(decimal.Exponent - count, '0');
    return decimal.Digits.substr(0, decimal.Exponent) + "." + decimal.Digits.substr(decimal.Exponent);
}

}  // namespace

std::string NumberText::Grouped(std::int64_t value, char separator) {
    const fmt::format_int text(value);
    const std::string_view all(text.data(), text.size());
    const std::size_t signLength = value < 0 ? 1 : 0;
    const std::string_view digits = all.substr(signLength);
    std::string grouped(all.substr(0, signLength));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // True when a multiple of three digits remains. The sign is already split off, so -123456
        // gets no separator right after the minus.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// 5 becomes 05 and -5 becomes -05; longer values are not cut.
std::string NumberText::TwoDigits(std::int64_t value) {
    // fmt's zero padding counts the sign in the width and puts the zeros after it.
    return fmt::format("{:0{}}", value, value < 0 ? 3 : 2);
}

std::string NumberText::General(float value) {
    if (std::isnan(value)) return "NaN";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "Infinity";
    if (value == 0.0f) return sign + "0";
    const Decimal decimal = ShortestDecimal(std::fabs(value));
    const int count = static_cast<int>(decimal.Digits.size());
    // A float's shortest form has at most nine digits, so the upper limit is nine: 1e9 has
    // exponent 10 and prints as 1E+09. At the low end 0.0001 has -3 and stays plain, while 0.00001
    // prints as 1E-05.
    const bool scientific = decimal.Exponent > std::max(count, 9) || decimal.Exponent < -3;
    return sign + (scientific ? Scientific(decimal) : Fixed(decimal));
}

}  // namespace engine
