/*
 * Pins down the tick arithmetic of TimeSpan, where one tick is 100 ns held in a signed 64-bit
 * count. Spans go in through the factories or raw ticks and come out as whole ticks, fractional
 * totals or whole components. The cases crowd around zero and the two ends of the range, where
 * rounding, sign and overflow matter. No test shares state with another.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/time/TimeSpan.h"

namespace engine {
namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

// A value is scaled to ticks, rounded, then clamped: 0.00004 ms is 0.4 tick and gives 0, while
// 0.00006 ms is 0.6 tick and gives 1. Infinities clamp to the ends like any huge value, and NaN
// becomes zero.
TEST(TimeSpanTest, FactoriesRoundToTheNearestTickAndSaturate) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {TimeSpan::FromMilliseconds(1.5), 15'000},
        {TimeSpan::FromMilliseconds(0.00004), 0},
        {TimeSpan::FromMilliseconds(0.00006), 1},
        {TimeSpan::FromMilliseconds(-0.00006), -1},
        {TimeSpan::FromSeconds(2.5), 25'000'000},
        {TimeSpan::FromMinutes(-1.5), -900'000'000},
        {TimeSpan::FromHours(36), 1'296'000'000'000},
        {TimeSpan::FromDays(1.0 / 3.0), 288'000'000'000},
        {TimeSpan::FromDays(1e300), MAX},
        {TimeSpan::FromDays(-1e300), MIN},
        {TimeSpan::FromSeconds(infinity), MAX},
        {TimeSpan::FromSeconds(-infinity), MIN},
        {TimeSpan::FromHours(nan), 0},
        // 2^63 ticks is one beyond the range; -2^63 is its last value.
        {TimeSpan::FromMilliseconds(9223372036854775808.0 / 10'000), MAX},
        {TimeSpan::FromMilliseconds(-9223372036854775808.0 / 10'000), MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.Ticks(), c.ticks);
}

// Totals express the whole span in one unit, so -36 hours is -1.5 days, unlike the components,
// which would split it into -1 day and -12 hours.
TEST(TimeSpanTest, TotalsAreFractionsOfTheUnit) {
    const TimeSpan span = TimeSpan::FromHours(-36);
    EXPECT_DOUBLE_EQ(span.TotalDays(), -1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), -36.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), -2160.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), -129'600.0);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), -129'600'000.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(1).TotalMilliseconds(), 0.0001);
}

TEST(TimeSpanTest, ComponentsTruncateTowardZeroAndKeepTheSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    // One tick short of two days gives the largest value in each smaller component, and the 9,999
    // ticks below a millisecond are dropped rather than rounded up.
    const std::int64_t almostTwoDays = 2 * TimeSpan::TICKS_PER_DAY - 1;
    const Case cases[] = {
        {TimeSpan::FromMinutes(-90), 0, -1, -30, 0, 0},
        {TimeSpan::FromMinutes(90), 0, 1, 30, 0, 0},
        {TimeSpan::FromTicks(almostTwoDays), 1, 23, 59, 59, 999},
        {TimeSpan::FromTicks(-almostTwoDays), -1, -23, -59, -59, -999},
        {TimeSpan::FromTicks(-9'999), 0, 0, 0, 0, 0},
        {TimeSpan::FromTicks(MAX), 10'675'199, 2, 48, 5, 477},
        {TimeSpan::FromTicks(MIN), -10'675'199, -2, -48, -5, -477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.Ticks());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

// MIN has no positive counterpart, so negating it clamps to MAX, while negating MAX gives exactly
// MIN + 1. Subtraction cannot simply negate its right side and add: that clamps MIN first and puts
// a difference such as -1 - MIN at risk of being wrong.
TEST(TimeSpanTest, ArithmeticSaturatesInsteadOfWrapping) {
    const TimeSpan one = TimeSpan::FromTicks(1);
    const TimeSpan max = TimeSpan::FromTicks(MAX);
    const TimeSpan min = TimeSpan::FromTicks(MIN);
    EXPECT_EQ((TimeSpan::FromHours(1) + TimeSpan::FromMinutes(-90)).Ticks(),
              TimeSpan::FromMinutes(-30).Ticks());
    EXPECT_EQ((TimeSpan::FromHours(1) - TimeSpan::FromMinutes(90)).Ticks(),
              TimeSpan::FromMinutes(-30).Ticks());
    EXPECT_EQ((max + one).Ticks(), MAX);
    EXPECT_EQ((min + -one).Ticks(), MIN);
    EXPECT_EQ((min - one).Ticks(), MIN);
    EXPECT_EQ((max - -one).Ticks(), MAX);
    EXPECT_EQ((one - min).Ticks(), MAX);
    EXPECT_EQ((-min).Ticks(), MAX);
    EXPECT_EQ((-max).Ticks(), MIN + 1);
    EXPECT_EQ((max + min).Ticks(), -1);
}

// The order is signed: -90 minutes is less than -1 hour. 60.0000001 s is 600,000,001 ticks, a
// single tick above one minute.
TEST(TimeSpanTest, ComparesByLength) {
    EXPECT_LT(TimeSpan::FromMinutes(-90), TimeSpan::FromHours(-1));
    EXPECT_GT(TimeSpan::FromSeconds(60.0000001), TimeSpan::FromMinutes(1));
    EXPECT_EQ(TimeSpan::FromSeconds(60), TimeSpan::FromMinutes(1));
    EXPECT_NE(TimeSpan::FromTicks(1), TimeSpan());
}

}  // namespace
}  // namespace engine
