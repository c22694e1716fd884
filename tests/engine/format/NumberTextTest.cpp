/*
 * Checks the conversion of numbers to text: grouped integers, integers padded to two digits, and
 * floats in their shortest form. Tables fix the exact text at the edges of each format, and a last
 * test parses float texts back to confirm that no value is lost.
 */
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/format/NumberText.h"

namespace engine {
namespace {

TEST(NumberTextTest, GroupedSplitsThreeDigitsFromTheRight) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The sign must not count as a digit, or -999 would gain a separator after it. The smallest
    // value has no positive counterpart in 64 bits, so it cannot simply be negated first.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1'000, "1 000"},
        {1'500, "1 500"},
        {123'456, "123 456"},
        {1'234'567, "1 234 567"},
        {-1'500, "-1 500"},
        {-999, "-999"},
        {-100'000, "-100 000"},
        {std::numeric_limits<std::int64_t>::max(), "9 223 372 036 854 775 807"},
        {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::Grouped(c.value), c.text) << c.value;
    EXPECT_EQ(NumberText::Grouped(-1'234'567, ','), "-1,234,567");
}

TEST(NumberTextTest, TwoDigitsPadsWithAZeroAfterTheSign) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The padding counts digits without the sign, so -5 becomes "-05". Longer numbers pass through
    // uncut.
    const Case cases[] = {
        {0, "00"},      {5, "05"},
        {42, "42"},     {123, "123"},
        {-5, "-05"},    {-42, "-42"},
        {-123, "-123"}, {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::TwoDigits(c.value), c.text) << c.value;
}

TEST(NumberTextTest, GeneralIsTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // The rows pin where the notation changes: 999999940 and 0.0001 stay plain, 1e9 and 0.00001
    // take an exponent of at least two digits. The float nearest 123456789 is 123456792, yet eight
    // digits suffice to identify it, so the text is 123456790.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.5f, "1.5"},
        {-1.5f, "-1.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100"},
        {123456789.0f, "123456790"},
        {16777216.0f, "16777216"},
        {999999940.0f, "999999940"},
        {1e9f, "1E+09"},
        {1.5e10f, "1.5E+10"},
        {1234.5677f, "1234.5677"},
        {0.001f, "0.001"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {-0.000015f, "-1.5E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {-3.4028235e38f, "-3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {infinity, "Infinity"},
        {-infinity, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::General(c.value), c.text) << c.text;
}

// Every text reads back to the very float it came from: a walk over the bit patterns of every
// exponent, subnormals included.
TEST(NumberTextTest, GeneralRoundTripsThroughStrtof) {
    constexpr std::uint32_t INFINITY_BITS = 0x7F800000;
    // Starts at 1, the smallest subnormal, and stops below infinity, so each value is finite and
    // nonzero. The stride gives about 80 samples for each exponent.
    for (std::uint32_t bits = 1; bits < INFINITY_BITS; bits += 104'729) {
        const float value = std::bit_cast<float>(bits);
        for (float signedValue : {value, -value}) {
            const std::string text = NumberText::General(signedValue);
            // Compares exactly, and ASSERT ends the test at the first mismatch instead of
            // reporting thousands.
            ASSERT_EQ(std::strtof(text.c_str(), nullptr), signedValue) << text;
        }
    }
}

}  // namespace
}  // namespace engine
