/*
 * Checks the calendar side of DateTime without setting a time zone: building a moment from its
 * parts, reading the parts back from ticks, adding and subtracting spans, and comparing. A moment
 * is a count of ticks from the start of year 1, kept between 0 and MAX_TICKS, with a kind that
 * travels along. Invalid parts give an empty result, while arithmetic beyond the range stops at
 * its ends.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "support/DateTimes.h"

namespace engine {
namespace {

using testing_support::At;

constexpr std::int64_t DAY = TimeSpan::TICKS_PER_DAY;

// Each row is checked both ways, parts to ticks and ticks to parts. The first goes in as Local and
// the second as Utc, so matching numbers show that the kind shifts nothing.
TEST(DateTimeTest, PartsAndTicksAgree) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        std::int64_t ticks;
        int dayOfWeek;
    };
    // A tick is 100 ns, so a millisecond holds 10,000: the last row is the start of the final
    // millisecond, 9,999 ticks before MAX_TICKS. Weekdays count Monday as 1, the day year 1 begins
    // on.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UNIX_EPOCH_TICKS, 4},
        {2000, 2, 29, 12, 0, 0, 0, 630'874'224'000'000'000, 2},
        {2024, 12, 31, 23, 59, 59, 999, 638'712'863'999'990'000, 2},
        {2026, 12, 24, 10, 30, 0, 0, 639'337'050'000'000'000, 4},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MAX_TICKS - 9'999, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const auto moment = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                                c.millisecond, DateTimeKind::Local);
        ASSERT_TRUE(moment);
        EXPECT_EQ(moment->Ticks(), c.ticks);
        EXPECT_EQ(moment->Kind(), DateTimeKind::Local);
        const DateTime back(c.ticks, DateTimeKind::Utc);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.Millisecond(), c.millisecond);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.Date().Ticks(), c.ticks - c.ticks % DAY);
        EXPECT_EQ(back.TimeOfDay().Ticks(), c.ticks % DAY);
    }
}

TEST(DateTimeTest, InvalidPartsGiveNothing) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    const int huge = std::numeric_limits<int>::max();
    // Month 257 would turn into 1 if it were narrowed to eight bits before the check. 1900 divides
    // by 100 but not by 400, so it has no 29 February. The row of huge values could overflow a sum
    // made before the parts are checked.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},
        {-2026, 1, 1, 0, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0, 0},
        {2026, 257, 1, 0, 0, 0, 0},
        {2026, 1, 0, 0, 0, 0, 0},
        {2026, 1, 32, 0, 0, 0, 0},
        {2026, 4, 31, 0, 0, 0, 0},
        {2023, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0, 0},
        {2026, 1, 1, -1, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0},
        {2026, 1, 1, 0, 0, 60, 0},
        {2026, 1, 1, 0, 0, 0, 1000},
        {2026, 1, 1, 0, 0, 0, -1},
        {huge, huge, huge, huge, huge, huge, huge},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond,
                                         DateTimeKind::Utc))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second
            << "." << c.millisecond;
    }
    EXPECT_TRUE(DateTime::FromParts(2024, 2, 29, 0, 0, 0, DateTimeKind::Utc));
}

TEST(DateTimeTest, ArithmeticCrossesDaysMonthsAndLeapDays) {
    const DateTime newYearsEve = At(2024, 12, 31, 23, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(newYearsEve.AddHours(1.5), At(2025, 1, 1, 0, 30, 0));
    EXPECT_EQ(newYearsEve.AddHours(1.5).Kind(), DateTimeKind::Local);
    EXPECT_EQ(At(2024, 2, 28, 12, 0, 0).AddDays(1), At(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(At(2023, 2, 28, 12, 0, 0).AddDays(1.5), At(2023, 3, 2, 0, 0, 0));
    EXPECT_EQ(At(2026, 3, 1, 0, 0, 0).AddSeconds(-1), At(2026, 2, 28, 23, 59, 59));
    // 60 ns is 0.6 of a tick and gives one whole tick: the fraction is rounded, where cutting it
    // off would add nothing.
    EXPECT_EQ(At(2026, 3, 1, 0, 0, 0).AddSeconds(0.00000006).Ticks(), At(2026, 3, 1, 0, 0, 0).Ticks() + 1);
    EXPECT_EQ(At(2026, 3, 1, 0, 0, 0) - TimeSpan::FromDays(365), At(2025, 3, 1, 0, 0, 0));
    EXPECT_EQ((At(2026, 12, 24, 10, 30, 0) - At(2026, 12, 23, 12, 0, 0)).TotalHours(), 22.5);
    EXPECT_EQ((At(2026, 1, 1, 0, 0, 0) - At(2026, 1, 2, 0, 0, 0)).TotalDays(), -1.0);
}

TEST(DateTimeTest, ResultsBeyondTheRangeStopAtItsEnds) {
    const DateTime first(0, DateTimeKind::Utc);
    const DateTime last(DateTime::MAX_TICKS, DateTimeKind::Utc);
    const TimeSpan tick = TimeSpan::FromTicks(1);
    // These spans reach the edges of 64 bits. Negating the lowest value overflows, so last - never
    // can't be worked out by adding the negated span.
    const TimeSpan forever = TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::max());
    const TimeSpan never = TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((last + tick).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ((first - tick).Ticks(), 0);
    EXPECT_EQ((first + forever).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ((last + never).Ticks(), 0);
    EXPECT_EQ((last - never).Ticks(), DateTime::MAX_TICKS);
    // No 64-bit tick count holds 1e300 days, and converting such a double to an integer is
    // undefined, so the limit must come first. NaN leaves the moment as it was.
    EXPECT_EQ(first.AddDays(1e300).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(last.AddDays(-1e300).Ticks(), 0);
    EXPECT_EQ(last.AddHours(std::numeric_limits<double>::quiet_NaN()), last);
    EXPECT_EQ((last - first).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(DateTime(-5, DateTimeKind::Utc).Ticks(), 0);
    EXPECT_EQ(DateTime(DateTime::MAX_TICKS + 1, DateTimeKind::Utc).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ((last + tick).Kind(), DateTimeKind::Utc);
}

// Two stamps of different kinds compare by their readings alone.
TEST(DateTimeTest, ComparisonsIgnoreTheKind) {
    const DateTime local = At(2026, 12, 24, 10, 30, 0, DateTimeKind::Local);
    const DateTime utc = At(2026, 12, 24, 10, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(local, utc);
    EXPECT_LT(local, utc.AddSeconds(1));
    EXPECT_GT(DateTime(1, DateTimeKind::Unspecified), DateTime(0, DateTimeKind::Local));
    EXPECT_EQ(DateTime(), DateTime(0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime().Kind(), DateTimeKind::Unspecified);
}

}  // namespace
}  // namespace engine
